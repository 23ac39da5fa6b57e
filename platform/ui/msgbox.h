#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace ui {

// Button sets and icons, added together into a message box code (36 = Yes/No + question).
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7
};

// The program's title for a message box whose caller gives none.
inline const QString kAppTitle = QStringLiteral("Velkora");

// Shows a message box and returns the button pressed. No data transaction may be open.
MsgBoxResult MsgBox(const QString &text, int code = vbOKOnly, const QString &title = kAppTitle);

struct ShownMessage
{
    QString text;
    QString title;
    int code = 0;
    MsgBoxResult answer = vbOK;
};

// What answers message boxes: the desktop by default, a script in tests.
class Prompt
{
public:
    virtual ~Prompt() = default;
    virtual MsgBoxResult ask(const QString &text, int code, const QString &title) = 0;
};

void setPrompt(std::shared_ptr<Prompt> prompt); // null restores the desktop's boxes

// Hands the text of every box to `echo` before it is shown, for a run that nobody watches;
// null stops it.
void setMessageEcho(std::function<void(const QString &text)> echo);

// Records every box and answers from a queue. An unscripted box gets OK, or No when it
// has no OK button. While a box "waits", events (timers) run for the set time.
class ScriptedPrompt : public Prompt
{
public:
    MsgBoxResult ask(const QString &text, int code, const QString &title) override;

    void answer(MsgBoxResult result) { m_answers.append(result); }
    void setWaitMilliseconds(int ms) { m_waitMs = ms; }
    // Called while the box is open, before it is answered: what a user could do then.
    void setWhileOpen(std::function<void(const ShownMessage &)> action)
    {
        m_whileOpen = std::move(action);
    }

    const QList<ShownMessage> &shown() const { return m_shown; }
    ShownMessage last() const { return m_shown.isEmpty() ? ShownMessage() : m_shown.last(); }
    void clear()
    {
        m_shown.clear();
        m_answers.clear();
    }
    int pendingAnswers() const { return m_answers.size(); }

private:
    QList<MsgBoxResult> m_answers;
    QList<ShownMessage> m_shown;
    int m_waitMs = 0;
    std::function<void(const ShownMessage &)> m_whileOpen;
};

// Installs a scripted prompt for the life of the object (tests).
class ScriptedPromptScope
{
public:
    ScriptedPromptScope();
    ~ScriptedPromptScope();
    ScriptedPrompt &operator*() { return *m_prompt; }
    ScriptedPrompt *operator->() { return m_prompt.get(); }

private:
    std::shared_ptr<ScriptedPrompt> m_prompt;
};

// Work a window holds back while one of its handlers changes several things in a row (a
// list built once, at the handler's end) is done before any message box shows, so that what
// stands behind the box is current. The work is asked for before every box while the object
// lives; it does nothing when nothing is held.
class BeforeMessageBox
{
public:
    explicit BeforeMessageBox(std::function<void()> bringUpToDate);
    ~BeforeMessageBox();
    BeforeMessageBox(const BeforeMessageBox &) = delete;
    BeforeMessageBox &operator=(const BeforeMessageBox &) = delete;

private:
    friend MsgBoxResult MsgBox(const QString &, int, const QString &);
    std::function<void()> m_bringUpToDate;
};

// Stops the program when a message box, dialog or window load would run inside a data
// transaction: a transaction holds statements only.
void assertNoTransaction(const char *what);

} // namespace ui
