// The page's own words, in English and Russian, worded as the display
// window words them. What the core lists (settings, choices, formats,
// module types, colours) is named here by its core name only.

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
  saved: ['Saved as %1.', 'Сохранено как %1.'],
  cannotOpen: ['The design %1 cannot be opened: %2', 'Проект %1 не открыть: %2'],
  badLink: ['The link holds no design that can be opened: %1', 'По ссылке нет проекта, который можно открыть: %1'],
  notBase64: ['it is not base64url', 'это не base64url'],
  unsaved: ['The design has unsaved changes. Start a new one?', 'В проекте есть несохранённые изменения. Начать новый?'],
  frameDrawn: ['(drawn)', '(рисунок)'],
  frameBlank: ['(blank)', '(пусто)'],
  frameScrolls: ['Scrolling text: %1', 'Бегущая строка: %1'],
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
  registers: ['Registers', 'Регистры'],
  registersAbout: [
    "Each driver's registers for the frame shown, in hex: the digit registers DIG0–DIG7, then decode, intensity, scan limit, shutdown and display test.",
    'Регистры каждого драйвера для показанного кадра, в hex: разряды DIG0–DIG7, затем декодер, яркость, число разрядов, выключение и тест.',
  ],
  driver: ['Driver', 'Драйвер'],
  selectedDigit: ['Selected digit', 'Выбранный разряд'],
  digitHint: [
    'Select a digit with a click, then with the arrows; A–G and “.” switch its segments.',
    'Выберите разряд щелчком, затем стрелками; A–G и «.» включают сегменты.',
  ],
  digitPlace: ['Digit %1 of %2: driver %3, register %4 (DIG%5)', 'Разряд %1 из %2: драйвер %3, регистр %4 (DIG%5)'],
  digitPlaceAnode: ['Digit %1 of %2: driver %3, bit D%4 of registers 1–8', 'Разряд %1 из %2: драйвер %3, бит D%4 регистров 1–8'],
  digitDrawn: [' — drawn by hand', ' — нарисован вручную'],
  decodeHere: ['Code B for this digit', 'Code B для этого разряда'],
  // Settings, by the core's names.
  'setting:kind': ['Display', 'Индикатор'],
  'setting:drivers': ['Drivers in the chain', 'Драйверов в цепочке'],
  'setting:matrix': ['Module type', 'Тип модуля'],
  'setting:rows': ['Rows of modules', 'Рядов модулей'],
  'setting:serpentine': ['As a snake', 'Змейкой'],
  'setting:per-driver': ['Digits per driver', 'Разрядов на драйвер'],
  'setting:digits': ['Register 1 (DIG0)', 'Регистр 1 (DIG0)'],
  'setting:chain': ['First driver', 'Первый драйвер'],
  'setting:align': ['Short text', 'Короткий текст'],
  'setting:wiring': ['Wiring D7…D0', 'Разводка D7…D0'],
  'setting:common-anode': ['Common anode', 'Общий анод'],
  'setting:decode': ['Code B decoder', 'Декодер Code B'],
  'setting:intensity': ['Brightness (0–15)', 'Яркость (0–15)'],
  'setting:colour': ['LED colour', 'Цвет светодиодов'],
  'kind:digits': ['segment digits', 'разряды из сегментов'],
  'kind:matrix': ['8×8 matrix', 'матрица 8×8'],
  'choice:digits:right': ["the module's right digit", 'правый разряд модуля'],
  'choice:digits:left': ["the module's left digit", 'левый разряд модуля'],
  'choice:chain:left': ['left module', 'левый модуль'],
  'choice:chain:right': ['right module', 'правый модуль'],
  'choice:align:left': ['on the left', 'слева'],
  'choice:align:right': ['on the right', 'справа'],
  'choice:align:centre': ['centred', 'по центру'],
  'choice:decode:none': ['none', 'нет'],
  'choice:decode:auto': ['where it can (0–9 - E H L P)', 'где может (0–9 - E H L P)'],
  'choice:decode:positions': ['in the chosen digits', 'в выбранных разрядах'],
  'colour:red': ['red', 'красный'],
  'colour:green': ['green', 'зелёный'],
  'colour:amber': ['amber', 'янтарный'],
  'colour:blue': ['blue', 'синий'],
  'colour:white': ['white', 'белый'],
  'tool:clear': ['Clear', 'Очистить'],
  'tool:invert': ['Invert', 'Инвертировать'],
  'tool:shift-left': ['Shift left', 'Сдвинуть влево'],
  'tool:shift-right': ['Shift right', 'Сдвинуть вправо'],
  'tool:shift-up': ['Shift up', 'Сдвинуть вверх'],
  'tool:shift-down': ['Shift down', 'Сдвинуть вниз'],
  'tool:flip-horizontal': ['Flip left to right', 'Отразить слева направо'],
  'tool:flip-vertical': ['Flip top to bottom', 'Отразить сверху вниз'],
  'tab:sketch': ['Sketch', 'Скетч'],
} as const;

export type Word = keyof typeof words;

// The word in the language, its %1, %2 filled; a key the page does not know
// is given back as it is (a new choice the core lists shows its core name).
export function say(language: Language, key: Word | string, ...args: (string | number)[]): string {
  const pair = (words as Record<string, readonly [string, string]>)[key];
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
