<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>ConnectionPanel</name>
    <message>
        <source>Подключение</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>Последовательный порт моста Arduino или устройство spidev (/dev/spidevB.C на Raspberry Pi)</source>
        <translation>The Arduino bridge&apos;s serial port, or a spidev device (/dev/spidevB.C on a Raspberry Pi)</translation>
    </message>
    <message>
        <source>Обновить</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Отправлять при каждом изменении</source>
        <translation>Send on every change</translation>
    </message>
    <message>
        <source>Отправить</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Вся последовательность запуска ещё раз</source>
        <translation>The whole start-up sequence again</translation>
    </message>
    <message>
        <source>Выберите порт или устройство.</source>
        <translation>Choose a port or a device.</translation>
    </message>
    <message>
        <source>Отключить</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Подключить</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Не подключено.</source>
        <translation>Not connected.</translation>
    </message>
    <message>
        <source>Подключение к %1…</source>
        <translation>Connecting to %1…</translation>
    </message>
    <message>
        <source>Подключено: %1.</source>
        <translation>Connected: %1.</translation>
    </message>
    <message>
        <source>Подключено: %1, отправка…</source>
        <translation>Connected: %1, sending…</translation>
    </message>
    <message>
        <source>Ошибка: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Нет устройств</source>
        <translation>No devices</translation>
    </message>
    <message>
        <source>Устройств не найдено: подключите Arduino с мостом по USB и нажмите «Обновить».</source>
        <translation>No devices found: plug in the Arduino with the bridge over USB and press Refresh.</translation>
    </message>
    <message>
        <source>USB-портов (ttyUSB, ttyACM) не найдено: подключите Arduino с мостом и нажмите «Обновить».</source>
        <translation>No USB serial port (ttyUSB, ttyACM) found: plug in the Arduino with the bridge and press Refresh.</translation>
    </message>
</context>
<context>
    <name>DesignFileActions</name>
    <message>
        <source>Индикатор целиком</source>
        <translation>Whole Display</translation>
    </message>
    <message>
        <source>Проект «%1» не открыт: %2.
Открытый проект не изменился.</source>
        <translation>The design “%1” was not opened: %2.
The open design has not changed.</translation>
    </message>
    <message>
        <source>Проект не сохранён в «%1»: %2</source>
        <translation>The design was not saved to “%1”: %2</translation>
    </message>
    <message>
        <source>Сохранить изменения в проекте индикатора?</source>
        <translation>Save the changes to the display design?</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Открыть проект индикатора</source>
        <translation>Open a display design</translation>
    </message>
    <message>
        <source>Проект индикатора (*.json);;Все файлы (*)</source>
        <translation>Display design (*.json);;All files (*)</translation>
    </message>
    <message>
        <source>Сохранить проект индикатора</source>
        <translation>Save the display design</translation>
    </message>
    <message>
        <source>Все кадры в C</source>
        <translation>All frames as C</translation>
    </message>
    <message>
        <source>Заголовок C (*.h);;Все файлы (*)</source>
        <translation>C header (*.h);;All files (*)</translation>
    </message>
    <message>
        <source>Не удалось записать «%1»: %2</source>
        <translation>Could not write “%1”: %2</translation>
    </message>
    <message>
        <source>Сохранить скетч Arduino</source>
        <translation>Save Arduino sketch</translation>
    </message>
    <message>
        <source>Скетч Arduino (*.ino);;Все файлы (*)</source>
        <translation>Arduino sketch (*.ino);;All files (*)</translation>
    </message>
    <message>
        <source>Не удалось создать папку «%1»</source>
        <translation>Could not create the folder “%1”</translation>
    </message>
    <message>
        <source>Скетч сохранён: %1</source>
        <translation>Sketch saved: %1</translation>
    </message>
    <message>
        <source>Сохранить как «%1»</source>
        <translation>Save as “%1”</translation>
    </message>
    <message>
        <source>Скетч сохранён рядом с папкой скетча «%1», не внутри неё: %2</source>
        <translation>Sketch saved beside the sketch folder “%1”, not inside it: %2</translation>
    </message>
    <message>
        <source>«%1» не годится в имя скетча: Arduino IDE берёт только латинские буквы, цифры и _, первой — букву или цифру, и не длиннее %2 знаков.
Сохранить скетч как «%3»?</source>
        <translation>“%1” is no sketch name: the Arduino IDE takes only ASCII letters, digits and _, starting with a letter or a digit, at most %2 of them.
Save the sketch as “%3”?</translation>
    </message>
</context>
<context>
    <name>DisplayDocument</name>
    <message>
        <source>Code B в разряде %1</source>
        <translation>Code B in digit %1</translation>
    </message>
    <message>
        <source>файл больше %1 МБ — это не проект индикатора</source>
        <translation>the file is larger than %1 MB, so it is not a display design</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>на диске нет места; прежний файл не изменился</source>
        <translation>the disk is full; the old file is unchanged</translation>
    </message>
    <message>
        <source>ввод текста</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>сегмент разряда %1</source>
        <translation>Segment of digit %1</translation>
    </message>
    <message>
        <source>удаление рисунка</source>
        <translation>Clear drawing</translation>
    </message>
    <message>
        <source>точка %1:%2</source>
        <translation>Pixel %1:%2</translation>
    </message>
    <message>
        <source>очистка рисунка</source>
        <translation>Clear the picture</translation>
    </message>
    <message>
        <source>инверсия</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>отражение</source>
        <translation>Flip</translation>
    </message>
    <message>
        <source>сдвиг</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>разряды из сегментов</source>
        <translation>Segment digits</translation>
    </message>
    <message>
        <source>матрица %1</source>
        <translation>Matrix %1</translation>
    </message>
    <message>
        <source>без Code B в разряде %1</source>
        <translation>No Code B in digit %1</translation>
    </message>
    <message>
        <source>интервал %1 мс</source>
        <translation>Interval: %1 ms</translation>
    </message>
    <message>
        <source>цвет светодиодов</source>
        <translation>LED colour</translation>
    </message>
    <message>
        <source>новый кадр</source>
        <translation>New frame</translation>
    </message>
    <message>
        <source>копия кадра</source>
        <translation>Duplicate frame</translation>
    </message>
    <message>
        <source>удаление кадра</source>
        <translation>Delete frame</translation>
    </message>
    <message>
        <source>кадр выше</source>
        <translation>Frame up</translation>
    </message>
    <message>
        <source>кадр ниже</source>
        <translation>Frame down</translation>
    </message>
    <message>
        <source>Скетч займёт %1 байт flash — больше %2, что есть у Uno или Nano: уменьшите число кадров или модулей, или соберите скетч для платы с большей памятью: quorvel-segments --flash=BYTES (у Mega 2560 — %3)</source>
        <translation>The sketch needs %1 bytes of flash, more than the %2 an Uno or Nano has: use fewer frames or modules, or write the sketch for a board with more flash: quorvel-segments --flash=BYTES (a Mega 2560: %3)</translation>
    </message>
    <message>
        <source>Кадры скетча займут %1 байт — больше %2, что вмещает одна таблица на AVR: уменьшите число кадров или модулей</source>
        <translation>The sketch&apos;s frames take %1 bytes, more than the %2 one table may hold on an AVR: use fewer frames or modules</translation>
    </message>
    <message>
        <source>бегущая строка</source>
        <translation>Scrolling text</translation>
    </message>
    <message>
        <source>текст стоит на месте</source>
        <translation>Text standing still</translation>
    </message>
    <message>
        <source>удаление кадров: %1</source>
        <translation>Delete frames: %1</translation>
    </message>
    <message>
        <source>время кадра %1 мс</source>
        <translation>Frame time: %1 ms</translation>
    </message>
    <message>
        <source>время кадра как интервал проекта</source>
        <translation>Frame time as the design&apos;s interval</translation>
    </message>
    <message>
        <source>тип модуля %1</source>
        <translation>Module type %1</translation>
    </message>
</context>
<context>
    <name>DisplayWindow</name>
    <message>
        <source>Индикатор целиком — Quorvel</source>
        <translation>Whole Display — Quorvel</translation>
    </message>
    <message>
        <source>&amp;Текст:</source>
        <translation>&amp;Text:</translation>
    </message>
    <message>
        <source>Что показать, например 12.5 HELP</source>
        <translation>What to show, for example 12.5 HELP</translation>
    </message>
    <message>
        <source>Каждая буква — разряд; точка зажигает точку разряда перед ней</source>
        <translation>Each letter is a digit; a point lights the point of the digit before it</translation>
    </message>
    <message>
        <source>Щёлкайте по сегментам, чтобы рисовать разряды вручную.</source>
        <translation>Click the segments to draw digits by hand.</translation>
    </message>
    <message>
        <source>Убрать рисунок</source>
        <translation>Clear drawing</translation>
    </message>
    <message>
        <source>Разряды снова показывают текст</source>
        <translation>The digits show the text again</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Правка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Кадры</source>
        <translation>Fra&amp;mes</translation>
    </message>
    <message>
        <source>Панель инструментов</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>&amp;Новый проект</source>
        <translation>&amp;New design</translation>
    </message>
    <message>
        <source>&amp;Открыть…</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <source>&amp;Сохранить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Сохранить &amp;как…</source>
        <translation>Save &amp;as…</translation>
    </message>
    <message>
        <source>&amp;Экспорт всех кадров в C…</source>
        <translation>&amp;Export all frames as C…</translation>
    </message>
    <message>
        <source>&amp;Закрыть</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Копировать код вкладки</source>
        <translation>&amp;Copy the tab&apos;s code</translation>
    </message>
    <message>
        <source>Копировать &amp;все кадры как C</source>
        <translation>Copy &amp;all frames as C</translation>
    </message>
    <message>
        <source>&amp;Убрать рисунок кадра</source>
        <translation>C&amp;lear the frame&apos;s drawing</translation>
    </message>
    <message>
        <source>Индикатор целиком</source>
        <translation>Whole Display</translation>
    </message>
    <message>
        <source>&amp;Отменить</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Повторить</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Не&amp;давние проекты</source>
        <translation>&amp;Recent designs</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Окно</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Подписи разрядов</source>
        <translation>Digit &amp;labels</translation>
    </message>
    <message>
        <source>Под каждым разрядом — регистр драйвера, который его держит</source>
        <translation>Under each digit, the driver register that holds it</translation>
    </message>
    <message>
        <source>&amp;Редактор разряда</source>
        <translation>&amp;Digit editor</translation>
    </message>
    <message>
        <source>Скопировано: %1</source>
        <translation>Copied: %1</translation>
    </message>
    <message>
        <source>Скопировано: все кадры как C, кадров: %1</source>
        <translation>Copied: all frames as C, frames: %1</translation>
    </message>
    <message>
        <source>Сохранить ске&amp;тч Arduino…</source>
        <translation>Save Arduino s&amp;ketch…</translation>
    </message>
    <message>
        <source>Скетч, который показывает кадры на индикаторе: папка и файл .ino, как их ждёт Arduino IDE</source>
        <translation>A sketch that shows the frames on the display: a folder and an .ino file, as the Arduino IDE expects them</translation>
    </message>
    <message>
        <source>&amp;Рисунок</source>
        <translation>&amp;Picture</translation>
    </message>
    <message>
        <source>Что показать, например Привет!</source>
        <translation>What to show, for example Hello!</translation>
    </message>
    <message>
        <source>Текст рисуется шрифтом матрицы (латиница и кириллица); длинный текст становится кадрами по «Бегущей строке»</source>
        <translation>The text is drawn in the matrix font (Latin and Cyrillic); “Scrolling text” makes a long text into frames</translation>
    </message>
    <message>
        <source>Точки снова показывают текст</source>
        <translation>The LEDs show the text again</translation>
    </message>
    <message>
        <source>Подключить…</source>
        <translation>Connect…</translation>
    </message>
    <message>
        <source>Показ на настоящем индикаторе: порт моста Arduino или spidev</source>
        <translation>Show the design on the real display: the Arduino bridge&apos;s port or spidev</translation>
    </message>
    <message>
        <source>&amp;Отменить: %1</source>
        <translation>&amp;Undo %1</translation>
    </message>
    <message>
        <source>&amp;Повторить: %1</source>
        <translation>&amp;Redo %1</translation>
    </message>
</context>
<context>
    <name>FramesPanel</name>
    <message>
        <source>Кадры</source>
        <translation>Frames</translation>
    </message>
    <message>
        <source>&amp;каждые</source>
        <translation>e&amp;very</translation>
    </message>
    <message>
        <source> мс</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>Все кадры в C…</source>
        <translation>All frames as C…</translation>
    </message>
    <message>
        <source>&amp;Добавить кадр</source>
        <translation>&amp;Add frame</translation>
    </message>
    <message>
        <source>&amp;Копия кадра</source>
        <translation>&amp;Duplicate frame</translation>
    </message>
    <message>
        <source>&amp;Удалить кадр</source>
        <translation>De&amp;lete frame</translation>
    </message>
    <message>
        <source>&amp;Выше</source>
        <translation>Move &amp;up</translation>
    </message>
    <message>
        <source>&amp;Ниже</source>
        <translation>Move do&amp;wn</translation>
    </message>
    <message>
        <source>&amp;Предыдущий кадр</source>
        <translation>&amp;Previous frame</translation>
    </message>
    <message>
        <source>&amp;Следующий кадр</source>
        <translation>&amp;Next frame</translation>
    </message>
    <message>
        <source>Пока&amp;з кадров</source>
        <translation>Pla&amp;y frames</translation>
    </message>
    <message>
        <source>&amp;Остановить показ</source>
        <translation>&amp;Stop playing</translation>
    </message>
    <message>
        <source>&amp;Время кадра:</source>
        <translation>Frame &amp;time:</translation>
    </message>
    <message>
        <source>как интервал проекта</source>
        <translation>as the design&apos;s interval</translation>
    </message>
    <message>
        <source>Сколько показывается кадр (у бегущей строки — каждый её шаг); у выбранных кадров сразу</source>
        <translation>How long the frame shows (a scrolling text: each of its steps); for every selected frame at once</translation>
    </message>
    <message>
        <source>Удалить кадр (или все выбранные)</source>
        <translation>Delete the frame (or every one selected)</translation>
    </message>
</context>
<context>
    <name>LayoutPanel</name>
    <message>
        <source>Схема индикатора</source>
        <translation>Display layout</translation>
    </message>
    <message>
        <source>Какой модуль показывает драйвер, на чей DIN идут данные микроконтроллера</source>
        <translation>Which module the driver shows whose DIN gets the microcontroller&apos;s data</translation>
    </message>
    <message>
        <source>max7219 (PABCDEFG), gfedcba (PGFEDCBA: TM1637, HT16K33, 74HC595) или 8 букв: P и A–G по разу, от D7 к D0</source>
        <translation>max7219 (PABCDEFG), gfedcba (PGFEDCBA: TM1637, HT16K33, 74HC595) or 8 letters: P and A–G once each, from D7 to D0</translation>
    </message>
    <message>
        <source>Какой бит регистра зажигает какой сегмент</source>
        <translation>Which register bit lights which segment</translation>
    </message>
    <message>
        <source>Драйвер работает транспонированно: регистр k+1 держит сегмент k всех разрядов модуля</source>
        <translation>The driver works transposed: register k+1 holds segment k of every digit of the module</translation>
    </message>
    <message>
        <source>Разводка: max7219, gfedcba или 8 букв — P и A–G по одному разу, от D7 к D0</source>
        <translation>Wiring: max7219, gfedcba or 8 letters — P and A–G once each, from D7 to D0</translation>
    </message>
    <message>
        <source>Разряды, которые драйвер декодирует сам (Code B: 0–9 - E H L P и пусто)</source>
        <translation>The digits that the driver decodes itself (Code B: 0–9 - E H L P and blank)</translation>
    </message>
    <message>
        <source>Code B работает только с разводкой max7219 и общим катодом</source>
        <translation>Code B works only with the max7219 wiring and a common cathode</translation>
    </message>
    <message>
        <source>Общий анод: регистр R1…R8 (DIG0…DIG7) держит этот сегмент всех разрядов модуля</source>
        <translation>Common anode: register R1…R8 (DIG0…DIG7) holds this segment of every digit of the module</translation>
    </message>
    <message>
        <source>Бит регистра разряда, который зажигает сегмент</source>
        <translation>The digit register&apos;s bit that lights the segment</translation>
    </message>
    <message>
        <source>Каким цветом светят светодиоды модуля: так и рисуется индикатор</source>
        <translation>The colour of the module’s LEDs: the display is drawn in it</translation>
    </message>
    <message>
        <source>Семисегментные разряды или светодиодные матрицы 8×8 на тех же драйверах</source>
        <translation>Seven-segment digits, or 8×8 LED matrices on the same drivers</translation>
    </message>
    <message>
        <source>&amp;Найти тип по модулю…</source>
        <translation>&amp;Find the type on the module…</translation>
    </message>
    <message>
        <source>Зажечь по одной точке на подключённом индикаторе и по вашим щелчкам узнать тип модуля и начало цепочки</source>
        <translation>Light one LED at a time on the connected display and learn the module type and the chain&apos;s start from your clicks</translation>
    </message>
    <message>
        <source>Цепочка входит в верхний ряд и идёт ряд за рядом</source>
        <translation>The chain enters the top row and runs row by row</translation>
    </message>
    <message>
        <source>Каждый следующий ряд цепочка проходит в другую сторону</source>
        <translation>The chain runs each next row the other way</translation>
    </message>
    <message>
        <source>Модуль верхнего ряда, на чей DIN идут данные микроконтроллера: у плат FC-16 вход справа</source>
        <translation>The top row&apos;s module whose DIN gets the microcontroller&apos;s data: FC-16 boards take it on the right</translation>
    </message>
    <message>
        <source>Сначала подключите мост: «Подключить…» на панели инструментов</source>
        <translation>Connect a bridge first: Connect… in the toolbar</translation>
    </message>
    <message>
        <source>драйверов %1</source>
        <translation>Drivers: %1</translation>
    </message>
    <message>
        <source>разрядов на драйвер %1</source>
        <translation>Digits per driver: %1</translation>
    </message>
    <message>
        <source>яркость %1</source>
        <translation>Brightness: %1</translation>
    </message>
    <message>
        <source>рядов модулей %1</source>
        <translation>Rows of modules: %1</translation>
    </message>
    <message>
        <source>цепочка змейкой</source>
        <translation>As a snake</translation>
    </message>
    <message>
        <source>цепочка не змейкой</source>
        <translation>Not as a snake</translation>
    </message>
    <message>
        <source>порядок разрядов</source>
        <translation>Digit order</translation>
    </message>
    <message>
        <source>порядок цепочки</source>
        <translation>Chain order</translation>
    </message>
    <message>
        <source>выравнивание</source>
        <translation>Alignment</translation>
    </message>
    <message>
        <source>декодер Code B</source>
        <translation>Code B decoder</translation>
    </message>
    <message>
        <source>общий анод</source>
        <translation>Common anode</translation>
    </message>
    <message>
        <source>общий катод</source>
        <translation>Common cathode</translation>
    </message>
    <message>
        <source>разводка %1</source>
        <translation>Wiring %1</translation>
    </message>
</context>
<context>
    <name>MatrixToolsPanel</name>
    <message>
        <source>Рисунок кадра</source>
        <translation>Frame picture</translation>
    </message>
    <message>
        <source>Щелчок зажигает или гасит точку, протяжка рисует линию, правая кнопка стирает.</source>
        <translation>A click lights or darkens an LED, a drag draws a line, the right button erases.</translation>
    </message>
    <message>
        <source>&amp;Бегущая строка</source>
        <translation>&amp;Scrolling text</translation>
    </message>
    <message>
        <source>Текст кадра бежит по индикатору справа налево, по столбцу за шаг; кадр остаётся одним, и его текст можно править</source>
        <translation>The frame&apos;s text runs across the display from right to left, a column a step; it stays one frame, and its text can still be edited</translation>
    </message>
</context>
<context>
    <name>ModuleFinderDialog</name>
    <message>
        <source>Найти тип модуля</source>
        <translation>Find the module type</translation>
    </message>
    <message>
        <source>Ничего не загорелось</source>
        <translation>Nothing lit</translation>
    </message>
    <message>
        <source>Начать заново</source>
        <translation>Start again</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Нет подключения: точки не загорятся. Подключитесь к плате в панели «Подключение».</source>
        <translation>Not connected: no LED will light. Connect to the board in the connection panel.</translation>
    </message>
</context>
<context>
    <name>ModuleTypeBox</name>
    <message>
        <source>Где на модуле загорается регистр 1 (точки) и его бит D7 (в кольце): выберите картинку, как на вашей плате</source>
        <translation>Where register 1 lights on the module (dots) and its bit D7 (ringed): choose the picture that matches your board</translation>
    </message>
</context>
<context>
    <name>OutputTabWidget</name>
    <message>
        <source>Регистры</source>
        <translation>Registers</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>%1, %2 × %3 байт</source>
        <translation>%1, %2 × %3 bytes</translation>
    </message>
    <message>
        <source>%1, строк: %2</source>
        <translation>%1, lines: %2</translation>
    </message>
    <message>
        <source>столбцы — регистры: DIG0…DIG7 держат сегменты A…G и точку всех разрядов модуля</source>
        <translation>columns are registers: DIG0…DIG7 hold segments A…G and the point of every digit of the module</translation>
    </message>
    <message>
        <source>столбцы — регистры: DIG0 — правый разряд модуля, DIG%1 — левый</source>
        <translation>columns are registers: DIG0 is the module’s rightmost digit, DIG%1 its leftmost</translation>
    </message>
    <message>
        <source>столбцы — регистры: DIG0 — левый разряд модуля, DIG%1 — правый</source>
        <translation>columns are registers: DIG0 is the module’s leftmost digit, DIG%1 its rightmost</translation>
    </message>
    <message>
        <source>Строки — драйверы по цепочке: драйвер 0 (его DIN у микроконтроллера) — левый модуль</source>
        <translation>Rows are drivers along the chain: driver 0 (its DIN at the microcontroller) is the left module</translation>
    </message>
    <message>
        <source>Строки — драйверы по цепочке: драйвер 0 (его DIN у микроконтроллера) — правый модуль</source>
        <translation>Rows are drivers along the chain: driver 0 (its DIN at the microcontroller) is the right module</translation>
    </message>
    <message>
        <source>верхняя строка</source>
        <translation>the top row</translation>
    </message>
    <message>
        <source>нижняя строка</source>
        <translation>the bottom row</translation>
    </message>
    <message>
        <source>левый столбец</source>
        <translation>the left column</translation>
    </message>
    <message>
        <source>правый столбец</source>
        <translation>the right column</translation>
    </message>
    <message>
        <source>левая точка</source>
        <translation>the leftmost LED</translation>
    </message>
    <message>
        <source>правая точка</source>
        <translation>the rightmost LED</translation>
    </message>
    <message>
        <source>верхняя точка</source>
        <translation>the top LED</translation>
    </message>
    <message>
        <source>нижняя точка</source>
        <translation>the bottom LED</translation>
    </message>
    <message>
        <source>Строки — драйверы по цепочке: драйвер 0 (его DIN у микроконтроллера) — левый модуль верхнего ряда</source>
        <translation>Rows are drivers along the chain: driver 0 (its DIN at the microcontroller) is the top row&apos;s left module</translation>
    </message>
    <message>
        <source>Строки — драйверы по цепочке: драйвер 0 (его DIN у микроконтроллера) — правый модуль верхнего ряда</source>
        <translation>Rows are drivers along the chain: driver 0 (its DIN at the microcontroller) is the top row&apos;s right module</translation>
    </message>
    <message>
        <source>столбцы — регистры 1…8: на модуле %1 регистр 1 — %2, его бит D7 — %3</source>
        <translation>columns are registers 1…8: on a %1 module register 1 is %2, its bit D7 %3</translation>
    </message>
    <message>
        <source>(показано %1 КБ из %2 КБ; «Копировать» копирует весь текст)</source>
        <translation>(%1 KB of %2 KB shown; “Copy” copies the whole text)</translation>
    </message>
    <message>
        <source>Скетч</source>
        <translation>Sketch</translation>
    </message>
</context>
<context>
    <name>RegisterTableModel</name>
    <message>
        <source>Не используется: сканирование его не доходит до этого разряда</source>
        <translation>Not used: the scan does not reach this digit</translation>
    </message>
    <message>
        <source>Первый драйвер: его DIN соединён с микроконтроллером</source>
        <translation>The first driver: its DIN is wired to the microcontroller</translation>
    </message>
    <message>
        <source>Драйвер %1</source>
        <translation>Driver %1</translation>
    </message>
</context>
<context>
    <name>SelectedDigitPanel</name>
    <message>
        <source>Выбранный разряд</source>
        <translation>Selected digit</translation>
    </message>
    <message>
        <source>Выберите разряд щелчком.</source>
        <translation>Select a digit with a click.</translation>
    </message>
    <message>
        <source>Code &amp;B для этого разряда</source>
        <translation>Code &amp;B for this digit</translation>
    </message>
</context>
<context>
    <name>ShownFrameViews</name>
    <message>
        <source>… (всего %1)</source>
        <translation>… (%1 in all)</translation>
    </message>
    <message>
        <source>драйвер %1</source>
        <translation>driver %1</translation>
    </message>
    <message>
        <source>Щёлкайте по светодиодам, чтобы рисовать поверх текста.</source>
        <translation>Click the LEDs to draw over the text.</translation>
    </message>
    <message>
        <source>Нарисовано вручную точек: %1.</source>
        <translation>LEDs drawn by hand: %1.</translation>
    </message>
    <message>
        <source>Щёлкайте по сегментам, чтобы рисовать разряды вручную.</source>
        <translation>Click the segments to draw digits by hand.</translation>
    </message>
    <message>
        <source>Нарисованы вручную разряды %1 (счёт с 0 слева).</source>
        <translation>Digits drawn by hand: %1 (counted from 0 on the left).</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Значение от 0 до 255</source>
        <translation>Value from 0 to 255</translation>
    </message>
    <message>
        <source>Значение от 0 до FF</source>
        <translation>Value from 0 to FF</translation>
    </message>
    <message>
        <source>Значение от 0 до 1111 1111</source>
        <translation>Value from 0 to 1111 1111</translation>
    </message>
    <message>
        <source>Показать!</source>
        <translation>Show!</translation>
    </message>
    <message>
        <source>     Щелкайте по сегментам индикатора для получения кода символа!</source>
        <translation>     Click the indicator&apos;s segments to get the character&apos;s code!</translation>
    </message>
    <message>
        <source>Символ: %1
В режиме Code B: %2</source>
        <translation>Character: %1
In Code B mode: %2</translation>
    </message>
    <message>
        <source>Копировать как %1</source>
        <translation>Copy as %1</translation>
    </message>
    <message>
        <source>Копировать в порядке DP-G-F-E-D-C-B-A: %1</source>
        <translation>Copy in DP-G-F-E-D-C-B-A order: %1</translation>
    </message>
    <message>
        <source>Индикатор целиком…</source>
        <translation>Whole Display…</translation>
    </message>
    <message>
        <source>Хочу доступ в www...</source>
        <translation>Access to www...</translation>
    </message>
    <message>
        <source>Файл справки не найден.<byte value="xd"/>
Желаете посетить интернет-страничку программы для получения справки?</source>
        <translation>The help file was not found.<byte value="xd"/>
Would you like to visit the program&apos;s web page for help?</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Справка по работе с ПО для управления MAX7219</source>
        <translation>Help on the MAX7219 control software</translation>
    </message>
    <message>
        <source>Справку не удалось показать: браузер прервал работу со страницей (она могла оказаться слишком большой).</source>
        <translation>The help could not be shown: the browser gave up on the page (it may have been too large).</translation>
    </message>
    <message>
        <source>Попробовать снова</source>
        <translation>Try again</translation>
    </message>
</context>
<context>
    <name>quorvel::SerialBridgeLink</name>
    <message>
        <source>Устройство на порту %1 не отвечает как мост Quorvel: нет приветствия за %2 с. Залит ли в плату скетч quorvel_bridge?</source>
        <translation>The device on port %1 does not answer as a Quorvel bridge: no greeting within %2 s. Is the quorvel_bridge sketch uploaded to the board?</translation>
    </message>
    <message>
        <source>нет ответа за %1 мс</source>
        <translation>no answer within %1 ms</translation>
    </message>
    <message>
        <source> Нужны права на порт: добавьте пользователя в группу dialout (sudo usermod -aG dialout $USER) и войдите в систему заново.</source>
        <translation> The port needs permission: add the user to the dialout group (sudo usermod -aG dialout $USER) and log in again.</translation>
    </message>
    <message>
        <source>Не удалось открыть порт %1: %2.%3</source>
        <translation>Could not open port %1: %2.%3</translation>
    </message>
    <message>
        <source>Порт %1 не принимает данные: %2.</source>
        <translation>Port %1 does not take data: %2.</translation>
    </message>
    <message>
        <source>На порту %1 мост Quorvel с протоколом версии %2, а программа знает версию %3. Залейте в плату скетч quorvel_bridge из этой версии программы.</source>
        <translation>The Quorvel bridge on port %1 speaks protocol version %2, and the program knows version %3. Upload the quorvel_bridge sketch of this version of the program to the board.</translation>
    </message>
    <message>
        <source>ответ «%1»</source>
        <translation>answer “%1”</translation>
    </message>
    <message>
        <source>связь с устройством оборвалась</source>
        <translation>the connection to the device broke off</translation>
    </message>
    <message>
        <source>Порт %1 пропал: %2. Проверьте кабель и подключитесь снова.</source>
        <translation>Port %1 is gone: %2. Check the cable and connect again.</translation>
    </message>
    <message>
        <source>Мост на порту %1 не принял данные %2 раза подряд (последний раз: %3).</source>
        <translation>The bridge on port %1 refused the data %2 times in a row (the last time: %3).</translation>
    </message>
    <message>
        <source>не последовательный порт</source>
        <translation>not a serial port</translation>
    </message>
</context>
<context>
    <name>quorvel::SpidevLink</name>
    <message>
        <source>Нет доступа к %1. Добавьте пользователя в группу spi (sudo usermod -aG spi $USER) и войдите в систему заново.</source>
        <translation>No access to %1. Add the user to the spi group (sudo usermod -aG spi $USER) and log in again.</translation>
    </message>
    <message>
        <source>Нет устройства %1. Включен ли SPI (на Raspberry Pi: raspi-config, Interface Options, SPI)?</source>
        <translation>There is no device %1. Is SPI enabled (on a Raspberry Pi: raspi-config, Interface Options, SPI)?</translation>
    </message>
    <message>
        <source>Не удалось открыть %1: %2.</source>
        <translation>Could not open %1: %2.</translation>
    </message>
    <message>
        <source>режим SPI 0</source>
        <translation>SPI mode 0</translation>
    </message>
    <message>
        <source>8 бит в слове</source>
        <translation>8 bits per word</translation>
    </message>
    <message>
        <source>частоту</source>
        <translation>the clock rate</translation>
    </message>
    <message>
        <source>%1 не принимает %2: %3.</source>
        <translation>%1 does not take %2: %3.</translation>
    </message>
    <message>
        <source>Передача в %1 не удалась: %2.</source>
        <translation>Sending to %1 failed: %2.</translation>
    </message>
</context>
</TS>
