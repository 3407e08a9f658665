// Ten thousand random events on the editor window, from a fixed seed:
// clicks on cells, typed characters, pasted texts of every kind, and show
// buttons. After every click or show the editor either showed an error and
// changed nothing, or its cells, DEC, HEX and BIN agree on the code's low
// byte. Typing and pasting change only the field they go to.
#include "GuiFixture.h"

#include "editor/number_texts.h"

#include <QClipboard>
#include <QRandomGenerator>

namespace {

constexpr int kEvents = 10000;
// With the same seed a failing run can be repeated event by event. The draws form one sequence, so
// adding or removing a single one changes all events after it.
constexpr quint32 kSeed = 7219;

// The order matters: the index drawn from this list also picks which of dec, hex and bin in the
// expected state may change.
const char* const kFields[] = {"EditSymbolDEC1", "EditSymbolHEX1", "EditSymbolBIN1"};
const char* const kButtons[] = {"ButtonDHB1", "ButtonDHB2", "ButtonDHB3"};

}  // namespace

// Draws one event per round from a seeded generator and compares the editor's whole state before
// and after it. Typing and pasting are checked at once and end the round; cell clicks and show
// buttons go on to a second check that depends on whether the errors list has grown. The random
// helpers make the input, and Agrees judges the state by converting the texts back to numbers.
class EditorMonkeyTest : public GuiFixture
{
    Q_OBJECT

private slots:
    void init() { createWindows(); }
    void cleanup() { destroyWindows(); }

    void randomEventsKeepTheEditorConsistent()
    {
        QRandomGenerator random(kSeed);
        int actions = 0, refused = 0;
        for (int event = 0; event < kEvents; ++event) {
            const quorvel::EditorState before = editor->editorState();
            const qsizetype errorsBefore = errors.size();
            // Out of ten values, 0 to 2 click a cell, 3 and 4 press a show button, 5 to 7 type a
            // character, and 8 and 9 paste.
            const int kind = random.bounded(10);
            QString what;

            if (kind < 3) {
                const int bit = random.bounded(8);
                what = QStringLiteral("click on DigitLed%1").arg(bit);
                QTest::mouseClick(cell(bit), Qt::LeftButton);
            } else if (kind < 5) {
                const char* name = kButtons[random.bounded(3)];
                what = QStringLiteral("press %1").arg(QLatin1String(name));
                QTest::mouseClick(button(name), Qt::LeftButton);
            } else {
                const int fieldIndex = random.bounded(3);
                CodeField* target = field(kFields[fieldIndex]);
                QTest::mouseClick(target, Qt::LeftButton);
                if (kind < 8) {
                    const QChar typed = RandomTypedCharacter(random);
                    what = QStringLiteral("type U+%1 into %2").arg(typed.unicode(), 4, 16, QLatin1Char('0')).arg(kFields[fieldIndex]);
                    // Built by hand with an unknown key, so that control characters and Cyrillic
                    // letters reach the field as text, independent of a keyboard layout.
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(typed));
                    QApplication::sendEvent(target, &press);
                } else {
                    const QString pasted = RandomPaste(random);
                    what = QStringLiteral("paste %1 characters into %2").arg(pasted.size()).arg(kFields[fieldIndex]);
                    QGuiApplication::clipboard()->setText(pasted);
                    // About half of the pastes replace the field's text; the others go in at the
                    // cursor and let it grow.
                    if (random.bounded(2))
                        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
                }
                // Only the field typed into may change.
                quorvel::EditorState expected = before;
                // Takes over whatever the field now holds, filtered or not. The comparison thus
                // tells nothing about that text, but fails if another field or a cell moved.
                const std::string now = target->text().toStdString();
                (fieldIndex == 0 ? expected.dec : fieldIndex == 1 ? expected.hex : expected.bin) = now;
                QVERIFY2(editor->editorState() == expected, qPrintable(what));
                // Leaves out the agreement check: until a show button is pressed, the edited field
                // may well differ from the others.
                continue;
            }

            ++actions;
            const quorvel::EditorState after = editor->editorState();
            if (errors.size() > errorsBefore) {
                ++refused;
                // One refused action must give exactly one message, not a second one from a later
                // step.
                QVERIFY2(errors.size() == errorsBefore + 1, qPrintable(what));
                QVERIFY2(after == before, qPrintable(what + ": a refused show changed the editor"));
            } else {
                QVERIFY2(Agrees(after), qPrintable(what + ": the editor disagrees with itself"));
            }
        }
        qInfo("%d events, %d clicks and shows, %d refused", kEvents, actions, refused);
        QVERIFY(refused > 0);  // the paste texts do reach the error display
    }

private:
    // The cells show the low byte of the DEC value, and HEX and BIN hold the
    // same low byte.
    static bool Agrees(const quorvel::EditorState& state)
    {
        std::int32_t code = 0;
        try {
            // Text that is no number throws, and is counted as disagreement instead of ending the
            // test.
            code = quorvel::StrToInt(state.dec);
        } catch (const quorvel::ConversionError&) {
            return false;
        }
        // The cast wraps negative codes into unsigned ones, so -1 gives 0xFF, and 300, which is
        // 0x12C, gives 0x2C.
        const auto low = static_cast<std::uint32_t>(code) & 0xFFu;
        std::uint32_t cells = 0;
        for (int bit = 0; bit < 8; ++bit)
            cells |= state.lit[static_cast<std::size_t>(bit)] ? 1u << bit : 0u;
        // Only low bytes are compared, since a code above 255 still lights just eight cells.
        return cells == low && (static_cast<std::uint32_t>(quorvel::HexStrToInt(state.hex)) & 0xFFu) == low &&
               (static_cast<std::uint32_t>(quorvel::BinStrToInt(state.bin)) & 0xFFu) == low;
    }

    static QChar RandomTypedCharacter(QRandomGenerator& random)
    {
        switch (random.bounded(4)) {
        case 0: return QChar(u"0123456789"[random.bounded(10)]);
        // Mixes letters that are hexadecimal digits with ones that are not, signs, a space and a
        // dollar. The bound 19 is the string's length without its terminator.
        case 1: return QChar(u"abcdefABCDEFgxz-+ $"[random.bounded(19)]);
        // Covers U+0410 to U+044F, the capital and small letters of the basic Russian alphabet.
        case 2: return QChar(static_cast<char16_t>(0x0410 + random.bounded(64)));  // Cyrillic
        default: return QChar(static_cast<char16_t>(random.bounded(32)));         // control characters
        }
    }

    static QString RandomPaste(QRandomGenerator& random)
    {
        // Picks each character separately from the alphabet; its length is measured up to the
        // terminating zero, so that zero is never picked.
        const auto from = [&](const char16_t* alphabet, int length) {
            QString text;
            for (int i = 0; i < length; ++i)
                text += QChar(alphabet[random.bounded(static_cast<int>(std::char_traits<char16_t>::length(alphabet)))]);
            return text;
        };
        switch (random.bounded(8)) {
        case 0: return {};
        // Up to 40 binary digits, so some texts are longer than the 32 bits of a code.
        case 1: return from(u"01", 1 + random.bounded(40));
        // Up to 12 digits, which goes beyond 2147483647 with its ten.
        case 2: return from(u"0123456789", 1 + random.bounded(12));
        case 3: return from(u"0123456789abcdefABCDEF", 1 + random.bounded(12));
        case 4: return from(u"АБВГДежзийклмнЁё", 1 + random.bounded(20));
        case 5: return from(u"\x01\x02\t\n\r\x1b\x7f", 1 + random.bounded(8));
        case 6: return from(u"01", 10240);  // 10 kB
        default: {
            QString text;
            // The length is drawn once, in the initialiser; drawn in the condition it would change
            // on each turn.
            for (int i = 0, n = 1 + random.bounded(30); i < n; ++i)
                text += QChar(static_cast<char16_t>(1 + random.bounded(0xD7FF)));
            return text;
        }
        }
    }
};

QUORVEL_GUI_TEST_MAIN(EditorMonkeyTest)
#include "editor_monkey_test.moc"
