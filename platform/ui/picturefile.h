#pragma once

#include <ado/error.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace ui {

// The settings the picture-file dialog is shown with; tests read them.
struct PictureFileSettings
{
    QString title;
    // Entries "description|pattern|description|pattern…"; filterIndex counts from 1.
    QString filter;
    int filterIndex = 1;
    QString defaultExt;
    int flags = 0;
    QString initialFile;
    QString initialFolder;
};

// A chosen file: its full path and its title (name and extension, no folder).
struct PickedFile
{
    QString path;
    QString title;
};

// Shows the open-file dialog for a picture, set afresh on every call; the initial file
// is the caller's current picture path (empty when there is none). Any existing file comes
// back, whatever its extension (the filters only choose what the dialog lists); Cancel
// gives nothing. No data transaction may be open.
std::optional<PickedFile> PickPictureFile(const QString &initialFile);

// Whether the folder of a stored picture path exists on this machine. A path written on
// Windows, as older databases hold them ("C:\Foto\a.jpg", "\\server\foto\a.jpg"), names
// none.
bool pictureFolderExists(const QString &path);

// Why the file at a picture path cannot be shown: its folder is missing (a path written on
// another machine included), the file is missing, or the image reader finds no picture in it,
// whatever its extension. Nothing for an empty path or a picture. Reads the file's header
// only, so a photo of any size is judged at once.
std::optional<ado::Error> pictureFileError(const QString &path);

// The settings PickPictureFile uses for that initial file.
PictureFileSettings pictureFileSettings(const QString &initialFile);

// Whether a file name passes a filter pattern such as "*.Jpg" (several joined by ";"),
// in any case: "a.jpg" passes "*.Jpg".
bool filterMatches(const QString &pattern, const QString &fileName);

// What answers the dialog: the desktop by default, a script in tests. An empty path is
// Cancel.
class FileDialogPrompt
{
public:
    virtual ~FileDialogPrompt() = default;
    virtual QString choose(const PictureFileSettings &settings) = 0;
};

void setFileDialogPrompt(std::shared_ptr<FileDialogPrompt> prompt); // null: the desktop

// Records the settings of every dialog and answers from a queue; an unscripted dialog
// is cancelled.
class ScriptedFileDialog : public FileDialogPrompt
{
public:
    QString choose(const PictureFileSettings &settings) override;

    void answer(const QString &path) { m_answers.append(path); }
    void answerCancel() { m_answers.append(QString()); }
    const QList<PictureFileSettings> &shown() const { return m_shown; }

private:
    QStringList m_answers;
    QList<PictureFileSettings> m_shown;
};

// Installs a scripted dialog for the life of the object (tests).
class ScriptedFileDialogScope
{
public:
    ScriptedFileDialogScope();
    ~ScriptedFileDialogScope();
    ScriptedFileDialog *operator->() { return m_prompt.get(); }
    ScriptedFileDialog &operator*() { return *m_prompt; }

private:
    std::shared_ptr<ScriptedFileDialog> m_prompt;
};

} // namespace ui
