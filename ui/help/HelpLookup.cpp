#include "HelpLookup.h"

#include "InterfaceLanguage.h"
#include "Unit2.h"
#include "files/file_paths.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QUrl>

#include <filesystem>
#include <system_error>
#include <vector>

namespace quorvel {

namespace {

// The help document, looked for in the current directory, and the page on
// the web that is offered when it is missing. The English interface looks
// for its own document first.
constexpr char kHelpDocument[] = "indexquorvel.html";
constexpr char kEnglishHelpDocument[] = "indexquorvel.en.html";
constexpr char kHelpWebPage[] = QUORVEL_HELP_URL;

// The file URL of a local path, byte for byte: bytes that are not valid
// UTF-8 stay percent-encoded instead of turning into U+FFFD.
QUrl LocalFileUrl(const std::filesystem::path& path)
{
    const QByteArray bytes = QByteArray::fromStdString(path.lexically_normal().native());
    return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"), QUrl::StrictMode);
}

}  // namespace

void ShowHelp(QWidget* asker, const QString& section)
{
    const QUrl blankPage(QStringLiteral("about:blank"));
    // Without a help window (only ever while windows are made or torn
    // down) there is nothing to show.
    if (!Form2)
        return;
    // An already visible help window is left where it is: not raised, not
    // activated, not restored.
    if (!Form2->isVisible())
        Form2->show();
    Form2->Navigate(blankPage);

    // The document is looked for by the directory's own bytes, and handed
    // over as a file URL of those bytes, whatever their encoding. A removed
    // current directory holds no document.
    const WorkingDirectory directory = CurrentDirectory();
    std::vector<const char*> documents{kHelpDocument};
    if (CurrentInterfaceLanguage() == InterfaceLanguage::English)
        documents.insert(documents.begin(), kEnglishHelpDocument);
    for (const char* document : documents) {
        const std::filesystem::path path = FileInDirectory(directory.path, document);
        std::error_code error;
        if (directory.present && std::filesystem::is_regular_file(path, error)) {
            QUrl url = LocalFileUrl(path);
            if (!section.isEmpty())
                url.setFragment(section);
            Form2->Navigate(url);
            return;
        }
    }

    // Modal to the asking window only: the help window stays usable meanwhile.
    QMessageBox question(QMessageBox::Question, QCoreApplication::translate("TForm1", "Хочу доступ в www..."),
                         QCoreApplication::translate("TForm1", "Файл справки не найден.\r\n"
                                                               "Желаете посетить интернет-страничку программы "
                                                               "для получения справки?"),
                         QMessageBox::Yes | QMessageBox::No, asker);
    question.setWindowModality(Qt::WindowModal);
    const bool visit = question.exec() == QMessageBox::Yes;
    Form2->Navigate(visit ? QUrl(QString::fromUtf8(kHelpWebPage)) : blankPage);
}

}  // namespace quorvel
