#include "picturefile.h"

#include "msgbox.h"

#include <ado/layer.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace ui {

namespace {

// "description|pattern|…" as (description, pattern) pairs.
QList<QPair<QString, QString>> filterEntries(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QList<QPair<QString, QString>> entries;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        entries.append({parts.at(i), parts.at(i + 1)});
    return entries;
}

// The desktop dialog compares names case-sensitively on some systems: each letter of a
// pattern becomes a class of both cases, so "*.Jpg" shows "a.jpg" and "B.JPG" alike.
QString anyCase(const QString &pattern)
{
    QString out;
    for (QChar c : pattern) {
        if (c.isLetter() && c.toLower() != c.toUpper())
            out += QLatin1Char('[') + c.toUpper() + c.toLower() + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

class DesktopFileDialog : public FileDialogPrompt
{
public:
    QString choose(const PictureFileSettings &settings) override
    {
        QFileDialog dialog(QApplication::activeWindow(), settings.title, settings.initialFolder);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setOption(QFileDialog::ReadOnly);
        dialog.setDefaultSuffix(settings.defaultExt);
        QStringList filters;
        for (const auto &[description, pattern] : filterEntries(settings.filter))
            filters << description + QStringLiteral(" (")
                    + anyCase(pattern).replace(QLatin1Char(';'), QLatin1Char(' '))
                    + QLatin1Char(')');
        dialog.setNameFilters(filters);
        if (settings.filterIndex >= 1 && settings.filterIndex <= filters.size())
            dialog.selectNameFilter(filters.at(settings.filterIndex - 1));
        if (!settings.initialFile.isEmpty())
            dialog.selectFile(settings.initialFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }
};

std::shared_ptr<FileDialogPrompt> &currentDialog()
{
    static std::shared_ptr<FileDialogPrompt> dialog = std::make_shared<DesktopFileDialog>();
    return dialog;
}

} // namespace

bool filterMatches(const QString &pattern, const QString &fileName)
{
    for (const QString &one : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(one.trimmed()),
            QRegularExpression::CaseInsensitiveOption);
        if (re.match(fileName).hasMatch())
            return true;
    }
    return false;
}

PictureFileSettings pictureFileSettings(const QString &initialFile)
{
    PictureFileSettings s;
    s.title = QStringLiteral("Selezionare il file da aprire");
    s.filter = QStringLiteral("JPG (Formato File JPEG)|*.Jpg|BMP (Bitmap Windows OS/2)|*.Bmp|"
                              "GIF (GRAFIC FILES)|*.Gif");
    s.filterIndex = 1;
    s.defaultExt = QStringLiteral("Jpg");
    // Hide read-only, keep the current folder, the file must exist, no read-only return.
    s.flags = 0x900C;
    s.initialFile = initialFile;
    s.initialFolder = ado::programFolder() + QDir::separator();
    return s;
}

std::optional<PickedFile> PickPictureFile(const QString &initialFile)
{
    assertNoTransaction("A file dialog");
    const PictureFileSettings settings = pictureFileSettings(initialFile);
    // Hold a reference: the dialog may be replaced while it is open.
    std::shared_ptr<FileDialogPrompt> dialog = currentDialog();
    const QString chosen = dialog->choose(settings);
    if (chosen.isEmpty())
        return std::nullopt;
    const QFileInfo file(chosen);
    // Whatever answers the dialog, only an existing file that a filter lets through is a
    // choice, as the desktop dialog allows no other.
    if (!file.isFile())
        return std::nullopt;
    bool passes = false;
    for (const auto &entry : filterEntries(settings.filter))
        passes = passes || filterMatches(entry.second, file.fileName());
    if (!passes)
        return std::nullopt;
    return PickedFile {file.absoluteFilePath(), file.fileName()};
}

void setFileDialogPrompt(std::shared_ptr<FileDialogPrompt> prompt)
{
    currentDialog() = prompt ? std::move(prompt) : std::make_shared<DesktopFileDialog>();
}

QString ScriptedFileDialog::choose(const PictureFileSettings &settings)
{
    m_shown.append(settings);
    return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
}

ScriptedFileDialogScope::ScriptedFileDialogScope()
    : m_prompt(std::make_shared<ScriptedFileDialog>())
{
    setFileDialogPrompt(m_prompt);
}

ScriptedFileDialogScope::~ScriptedFileDialogScope()
{
    setFileDialogPrompt(nullptr);
}

} // namespace ui
