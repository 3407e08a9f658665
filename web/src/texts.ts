// The page's own words, in English and Russian, worded as the display
// window words them. The words on the controls of what the core lists
// (settings, choices, colours, kinds of display, picture tools) are the
// core's, which the window shows too: the vocabulary's `words`, given to
// useCoreWords once.

export type Language = 'en' | 'ru';

// The browser's language decides, unless the switch was used: "ru*" gives
// Russian, anything else English.
export function languageFor(browser: readonly string[], chosen: string | null): Language {
  if (chosen === 'en' || chosen === 'ru') return chosen;
  return browser.length > 0 && browser[0].toLowerCase().startsWith('ru') ? 'ru' : 'en';
}

const words = {
  title: ['Quorvel — MAX7219 display designer', 'Quorvel — индикаторы на MAX7219'],
  text: ['Text', 'Текст'],
  textHintDigits: ['What to show, for example 12.5 HELP', 'Что показать, например 12.5 HELP'],
  textHintMatrix: ['What to show, for example Hello!', 'Что показать, например Привет!'],
  display: ['Display', 'Индикатор'],
  drawHintDigits: ['Click the segments to draw digits by hand.', 'Щёлкайте по сегментам, чтобы рисовать разряды вручную.'],
  drawHintMatrix: ['Click the LEDs to draw over the text; arrows and Space work too.', 'Щёлкайте по светодиодам, чтобы рисовать поверх текста; стрелки и пробел тоже работают.'],
  clearDrawing: ['Clear drawing', 'Убрать рисунок'],
  newDesign: ['New design', 'Новый проект'],
  open: ['Open…', 'Открыть…'],
  save: ['Save', 'Сохранить'],
  share: ['Share link', 'Ссылка на проект'],
  undo: ['Undo', 'Отменить'],
  redo: ['Redo', 'Повторить'],
  language: ['Русский', 'English'],
  help: ['Help', 'Справка'],
  close: ['Close', 'Закрыть'],
  layout: ['Display layout', 'Схема индикатора'],
  colour: ['LED colour', 'Цвет светодиодов'],
  frames: ['Frames', 'Кадры'],
  addFrame: ['Add frame', 'Добавить кадр'],
  duplicateFrame: ['Duplicate frame', 'Копия кадра'],
  deleteFrame: ['Delete frame', 'Удалить кадр'],
  moveUp: ['Move up', 'Выше'],
  moveDown: ['Move down', 'Ниже'],
  play: ['Play frames', 'Показ кадров'],
  stop: ['Stop playing', 'Остановить показ'],
  interval: ['Every (ms)', 'Каждые (мс)'],
  picture: ['Frame picture', 'Рисунок кадра'],
  scroll: ['Scrolling text', 'Бегущая строка'],
  frameTime: ['This frame (ms)', 'Этот кадр (мс)'],
  frameTimeDefault: ["the interval", 'как интервал'],
  outputs: ['Outputs', 'Код'],
  copy: ['Copy', 'Копировать'],
  copied: ['Copied: %1', 'Скопировано: %1'],
  linkCopied: ['The share link was copied.', 'Ссылка на проект скопирована.'],
  newVersion: ['A new version is ready: reload to use it.', 'Готова новая версия: перезагрузите страницу.'],
  tooLargeForLink: [
    'The design is too large for a link: save it as a file and share that.',
    'Проект слишком велик для ссылки: сохраните его в файл и поделитесь файлом.',
  ],
  saved: ['Saved as %1.', 'Сохранено как %1.'],
  cannotOpen: ['The design %1 cannot be opened: %2', 'Проект %1 не открыть: %2'],
  badLink: ['The link holds no design that can be opened: %1', 'По ссылке нет проекта, который можно открыть: %1'],
  notBase64: ['it is not base64url', 'это не base64url'],
  notDeflate: ['its compressed data is damaged', 'её сжатые данные повреждены'],
  unsaved: ['The design has unsaved changes. Start a new one?', 'В проекте есть несохранённые изменения. Начать новый?'],
  connect: ['Connect', 'Подключить'],
  disconnect: ['Disconnect', 'Отключить'],
  findType: ['Find the type on the module…', 'Найти тип по модулю…'],
  connection: ['Live preview', 'Подключение'],
  finderTitle: ['Find the module type', 'Найти тип модуля'],
  finderNoLink: ['Not connected: no LED will light. Connect to the board first.', 'Нет подключения: точки не загорятся. Сначала подключитесь к плате.'],
  finderBoard: ['The display: click the LED that lit', 'Индикатор: щёлкните по загоревшейся точке'],
  finderNothingLit: ['Nothing lit', 'Ничего не загорелось'],
  finderRestart: ['Start again', 'Начать заново'],
  finderApply: ['Apply', 'Применить'],
  finderCancel: ['Cancel', 'Отмена'],
  noSerial: [
    'This browser has no Web Serial: live preview works in Chrome, Edge, Opera and Firefox 151 or newer on a computer, and in Chrome on Android.',
    'В этом браузере нет Web Serial: подключение работает в Chrome, Edge, Opera и Firefox 151 и новее на компьютере и в Chrome на Android.',
  ],
  linkIdle: ['Not connected.', 'Не подключено.'],
  linkOpening: ['Connecting…', 'Подключение…'],
  linkReady: ['Connected: the chips follow the design.', 'Подключено: индикатор повторяет проект.'],
  linkFailed: ['The link failed: %1', 'Связь прервалась: %1'],
  quoted: ['“%1”', '«%1»'],
  registers: ['Registers', 'Регистры'],
  registersAbout: [
    "Each driver's registers for the frame shown, in hex: the digit registers DIG0–DIG7, then decode, intensity, scan limit, shutdown and display test.",
    'Регистры каждого драйвера для показанного кадра, в hex: разряды DIG0–DIG7, затем декодер, яркость, число разрядов, выключение и тест.',
  ],
  driver: ['Driver', 'Драйвер'],
  selectedDigit: ['Selected digit', 'Выбранный разряд'],
  decodeHere: ['Code B for this digit', 'Code B для этого разряда'],
  'tab:sketch': ['Sketch', 'Скетч'],
} as const;

export type Word = keyof typeof words;

// The core's words, keyed by what they label: "setting:drivers",
// "choice:align:left", "colour:red", "kind:digits", "tool:shift-left".
let coreWords: Record<string, readonly [string, string]> = {};

export function useCoreWords(given: Record<string, readonly [string, string]>): void {
  coreWords = given;
}

// The word in the language, its %1, %2 filled; a key the page does not know
// is given back as it is (a new choice the core lists shows its core name).
export function say(language: Language, key: Word | string, ...args: (string | number)[]): string {
  const pair = (words as Record<string, readonly [string, string]>)[key] ?? coreWords[key];
  let text = pair ? pair[language === 'ru' ? 1 : 0] : key.replace(/^[a-z]+:(?:[a-z-]+:)?/, '');
  args.forEach((arg, i) => {
    text = text.split(`%${i + 1}`).join(String(arg));
  });
  return text;
}

// An output's tab: the format's title, translated where the window
// translates it («Скетч»).
export function tabTitle(language: Language, name: string, title: string): string {
  return (words as Record<string, readonly [string, string]>)[`tab:${name}`] ? say(language, `tab:${name}`) : title;
}
