import puppeteer from 'puppeteer-core';
const url = process.argv[2];
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--disable-gpu'] });
for (const [lang, w, h, matrix] of [['en-US', 1366, 768, false], ['ru-RU', 1366, 768, true], ['ru-RU', 390, 844, true], ['en-US', 390, 844, false]]) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: w, height: h });
  await page.evaluateOnNewDocument((l) => { Object.defineProperty(navigator, 'languages', { get: () => [l] }); }, lang);
  await page.goto(url);
  await page.waitForSelector('#quorvel[data-ready=true]');
  if (matrix) {
    await page.select('#setting-kind', 'matrix');
    await page.select('#setting-matrix', 'fc16');
    await page.$eval('#setting-drivers', (i) => { i.value = '4'; i.dispatchEvent(new Event('change')); });
    await page.type('#text', 'Привет');
  } else {
    await page.type('#text', '12.5 HELP');
  }
  await new Promise((r) => setTimeout(r, 300));
  await page.screenshot({ path: `/tmp/web-${lang}-${w}.png` });
  await context.close();
}
await browser.close();
