import { test } from 'node:test';
import assert from 'node:assert/strict';
import { languageFor, say, tabTitle, useCoreWords } from '../src/texts';

test('the browser language decides unless the switch was used', () => {
  const cases: [string[], string | null, string][] = [
    [['ru-RU', 'en'], null, 'ru'],
    [['ru'], null, 'ru'],
    [['RU-ru'], null, 'ru'],
    [['en-US', 'ru'], null, 'en'],
    [['uk-UA'], null, 'en'],
    [[], null, 'en'],
    [['ru-RU'], 'en', 'en'],
    [['de'], 'ru', 'ru'],
    [['ru-RU'], 'xx', 'ru'],
  ];
  for (const [browser, chosen, expected] of cases) assert.equal(languageFor(browser, chosen), expected, `${browser} ${chosen}`);
});

test('words in both languages, their places filled', () => {
  assert.equal(say('en', 'text'), 'Text');
  assert.equal(say('ru', 'text'), 'Текст');
  assert.equal(say('en', 'copied', 'SPI'), 'Copied: SPI');
  assert.equal(say('ru', 'cannotOpen', 'a.json', 'x'), 'Проект a.json не открыть: x');
  // A choice the page has no words for shows the core's name.
  assert.equal(say('ru', 'choice:align:justify'), 'justify');
  assert.equal(tabTitle('ru', 'sketch', 'Sketch'), 'Скетч');
  assert.equal(tabTitle('ru', 'spi', 'SPI'), 'SPI');
});

test("the controls' words are the core's, given once", () => {
  useCoreWords({ 'setting:drivers': ['Drivers in the chain', 'Драйверов в цепочке'], text: ['not this', 'не это'] });
  assert.equal(say('ru', 'setting:drivers'), 'Драйверов в цепочке');
  assert.equal(say('en', 'setting:drivers'), 'Drivers in the chain');
  // The page's own words stay its own.
  assert.equal(say('en', 'text'), 'Text');
  useCoreWords({});
});
