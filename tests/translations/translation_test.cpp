// The English translation says what the Russian source says in the same
// shape: the same %1..%9, one accelerator where the source has one, the
// same line breaks and the same blanks at either end (a label's indent, a
// piece glued to another). And the program carries it.
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// One record per message element, filled in as the reader meets its children.
struct Message {
    QString context;
    QString source;
    QString translation;
    bool unfinished = false;
};

// An unreadable file and broken XML both give an empty list, which the caller's size check
// catches. A context's name precedes its messages, so the last name read is carried to each of
// them.
QList<Message> ReadMessages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QList<Message> messages;
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Pushed at the opening tag, so that the source and translation inside it find their
            // record at back().
            messages.push_back({context, {}, {}, false});
        } else if (xml.name() == QLatin1String("source")) {
            // By default readElementText raises an error at a child element, and that error would
            // empty the whole list.
            messages.back().source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("translation")) {
            // Read before readElementText, which moves the reader past the opening tag and its
            // attributes. Having a type at all counts, whatever its value.
            messages.back().unfinished = xml.attributes().hasAttribute(QLatin1String("type"));
            messages.back().translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    return xml.hasError() ? QList<Message>{} : messages;
}

// A set, so order and repeats do not matter: "%1 of %2" and "%2: %1" both give {%1, %2}.
QSet<QString> Placeholders(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

qsizetype LeadingBlanks(const QString& text)
{
    qsizetype n = 0;
    while (n < text.size() && text[n] == u' ')
        ++n;
    return n;
}

}  // namespace

class TranslationTest : public QObject
{
    Q_OBJECT

private slots:
    void everyTextKeepsItsShape()
    {
        const QList<Message> messages = ReadMessages(QStringLiteral(QUORVEL_TRANSLATION_SOURCE));
        // Without this an empty list would pass, since the loop below would check nothing.
        QVERIFY(messages.size() > 100);
        for (const Message& m : messages) {
            const QByteArray where = (m.context + QStringLiteral(": ") + m.source).toUtf8();
            QVERIFY2(!m.unfinished && !m.translation.isEmpty(), where);
            QVERIFY2(Placeholders(m.source) == Placeholders(m.translation), where);
            QVERIFY2(m.source.count(u'&') == m.translation.count(u'&'), where);
            QVERIFY2(m.source.count(u'\n') == m.translation.count(u'\n'), where);
            // In a file dialog's filter text ";;" parts one filter from the next.
            QVERIFY2(m.source.count(QStringLiteral(";;")) == m.translation.count(QStringLiteral(";;")), where);
            QVERIFY2(LeadingBlanks(m.source) == LeadingBlanks(m.translation), where);
            // Here only the presence of a closing blank is compared, while leading blanks must
            // match in number.
            QVERIFY2(m.source.endsWith(u' ') == m.translation.endsWith(u' '), where);
        }
    }

    void theProgramCarriesIt()
    {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/i18n/quorvel_en.qm")));
        // A text the translator does not know comes back as a null string, so a missing entry
        // fails the comparison.
        QCOMPARE(english.translate("TForm1", "Справка"), QStringLiteral("Help"));
        QCOMPARE(english.translate("LayoutPanel", "драйверов %1"), QStringLiteral("Drivers: %1"));
    }
};

QTEST_GUILESS_MAIN(TranslationTest)
#include "translation_test.moc"
