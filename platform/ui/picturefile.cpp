#include "picturefile.h"

#include "msgbox.h"
#include "pictureimage.h"

#include <ado/layer.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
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

// The filters only choose what the list shows: a name typed in is taken whatever its
// extension. A name without one that names no file as typed stands for that name with the
// default extension, in any case ("foto" for "foto.JPG"), as the default extension means:
// the dialog's own check knows neither, and would refuse such a name as not found.
class PictureFileDialog : public QFileDialog
{
public:
    PictureFileDialog(QWidget *parent, const PictureFileSettings &settings)
        : QFileDialog(parent, settings.title, settings.initialFolder)
        , m_defaultExt(settings.defaultExt)
    { }

    // The file chosen: the one a typed name stands for, else the dialog's own choice.
    QString chosen() const
    {
        if (!m_chosen.isEmpty())
            return m_chosen;
        const QStringList files = selectedFiles();
        return files.isEmpty() ? QString() : files.constFirst();
    }

    void accept() override
    {
        m_chosen = typedFile();
        if (m_chosen.isEmpty()) {
            QFileDialog::accept();
            return;
        }
        // An existing file, as the dialog's own check would have passed it.
        QDialog::accept();
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QFileDialog::showEvent(event);
        if (m_open)
            return;
        const auto *buttons = findChild<QDialogButtonBox *>();
        m_open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
        auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!m_open || !name)
            return;
        // The dialog enables its button only for a name it lists; it is enabled again for a
        // typed name that stands for a file. The dialog disables it on its own changes, and
        // leaves it disabled on a text or folder that changes nothing for it.
        m_open->installEventFilter(this);
        connect(name, &QLineEdit::textChanged, this, &PictureFileDialog::enableForTypedFile);
        connect(this, &QFileDialog::directoryEntered, this, &PictureFileDialog::enableForTypedFile);
        enableForTypedFile();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_open && event->type() == QEvent::EnabledChange)
            enableForTypedFile();
        return QFileDialog::eventFilter(watched, event);
    }

private:
    // The file a typed name without an extension stands for, when no file has that name as
    // typed; empty otherwise.
    QString typedFile() const
    {
        const QStringList typed = selectedFiles();
        if (typed.size() != 1)
            return {};
        const QFileInfo file(typed.constFirst());
        if (file.exists() || m_defaultExt.isEmpty() || file.fileName().isEmpty()
            || file.fileName().contains(QLatin1Char('.')))
            return {};
        const QString wanted = file.fileName() + QLatin1Char('.') + m_defaultExt;
        const QFileInfoList entries = file.absoluteDir().entryInfoList(QDir::Files);
        for (const QFileInfo &entry : entries)
            if (entry.fileName().compare(wanted, Qt::CaseInsensitive) == 0)
                return entry.absoluteFilePath();
        return {};
    }

    void enableForTypedFile()
    {
        if (!m_open || m_open->isEnabled())
            return;
        const QStringList typed = selectedFiles();
        if (typed.size() == 1 && (QFileInfo(typed.constFirst()).isFile() || !typedFile().isEmpty()))
            m_open->setEnabled(true);
    }

    QString m_defaultExt;
    QString m_chosen;
    QPointer<QPushButton> m_open;
};

class DesktopFileDialog : public FileDialogPrompt
{
public:
    QString choose(const PictureFileSettings &settings) override
    {
        PictureFileDialog dialog(QApplication::activeWindow(), settings);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setOption(QFileDialog::ReadOnly);
        // A desktop's own dialog would know neither the default extension nor the check of
        // a typed name above: the same dialog on every desktop.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // The entries read as their descriptions; the patterns stay behind them.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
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
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        return dialog.chosen();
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
    // Whatever answers the dialog, only an existing file is a choice, as the desktop dialog
    // allows no other; its extension does not matter.
    if (!file.isFile())
        return std::nullopt;
    return PickedFile {file.absoluteFilePath(), file.fileName()};
}

bool pictureFolderExists(const QString &path)
{
    // A drive letter, or a backslash in a path that is not one of this machine's.
    static const QRegularExpression windows(QStringLiteral("^[A-Za-z]:"));
    if (windows.match(path).hasMatch()
        || (!path.startsWith(QLatin1Char('/')) && path.contains(QLatin1Char('\\'))))
        return false;
    return QFileInfo(path).absoluteDir().exists();
}

std::optional<ado::Error> pictureFileError(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    if (!pictureFolderExists(path))
        return ado::fileError(ado::err::PathNotFound, path);
    if (!QFileInfo::exists(path))
        return ado::fileError(ado::err::FileNotFound, path);
    if (pictureFileSize(path).isEmpty())
        return ado::fileError(ado::err::InvalidPicture, path);
    return std::nullopt;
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
