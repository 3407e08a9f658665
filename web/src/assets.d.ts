// Files the bundler takes as text (web/build.mjs: loader '.html': 'text').
declare module '*.html' {
  const text: string;
  export default text;
}
