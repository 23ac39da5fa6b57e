/*
 * Shows message boxes through one replaceable Prompt, held in a function-local shared pointer that
 * starts as the desktop's QMessageBox dialog and can be swapped for a ScriptedPrompt in tests.
 * MsgBox first stops the program if a data transaction is open. It then runs the work of every
 * live BeforeMessageBox, hands the text to the echo if one is set, and finally asks the current
 * prompt. A code packs the icon in bits 0x70 and the button set in bits 0x7.
 */
#include "msgbox.h"

#include <ado/layer.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace ui {

namespace {

class DesktopPrompt : public Prompt
{
public:
    MsgBoxResult ask(const QString &text, int code, const QString &title) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(title);
        box.setText(text);
        // The icon bits alone pick the icon: a code of 36 gives 36 & 0x70 = 32, a question, and a
        // code with no icon bits shows none.
        switch (code & 0x70) {
        case vbCritical:
            box.setIcon(QMessageBox::Critical);
            break;
        case vbQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case vbExclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case vbInformation:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
        }
        struct Button
        {
            const char *caption;
            MsgBoxResult result;
            QMessageBox::ButtonRole role;
        };
        QList<Button> buttons;
        // The low three bits pick the buttons, in the order they are added: 36 & 0x7 = 4 gives Sì
        // then No, while 6 and 7, like 0, give OK alone.
        switch (code & 0x7) {
        case vbOKCancel:
            buttons = {{"OK", vbOK, QMessageBox::AcceptRole},
                {"Annulla", vbCancel, QMessageBox::RejectRole}};
            break;
        case vbAbortRetryIgnore:
            buttons = {{"Interrompi", vbAbort, QMessageBox::RejectRole},
                {"Riprova", vbRetry, QMessageBox::AcceptRole},
                {"Ignora", vbIgnore, QMessageBox::AcceptRole}};
            break;
        case vbYesNoCancel:
            buttons = {{"Sì", vbYes, QMessageBox::YesRole}, {"No", vbNo, QMessageBox::NoRole},
                {"Annulla", vbCancel, QMessageBox::RejectRole}};
            break;
        case vbYesNo:
            buttons = {{"Sì", vbYes, QMessageBox::YesRole}, {"No", vbNo, QMessageBox::NoRole}};
            break;
        case vbRetryCancel:
            buttons = {{"Riprova", vbRetry, QMessageBox::AcceptRole},
                {"Annulla", vbCancel, QMessageBox::RejectRole}};
            break;
        default:
            buttons = {{"OK", vbOK, QMessageBox::AcceptRole}};
        }
        QList<QPair<QAbstractButton *, MsgBoxResult>> made;
        for (const Button &b : buttons)
            made.append({box.addButton(QString::fromUtf8(b.caption), b.role), b.result});
        // The first button added is the default one, so Enter answers OK, Sì, Riprova or
        // Interrompi.
        box.setDefaultButton(static_cast<QPushButton *>(made.first().first));
        box.exec();
        for (const auto &[button, result] : made)
            if (box.clickedButton() == button)
                return result;
        // Closed with the window's close box: the cancelling answer, as the desktop does.
        return (code & 0x7) == vbYesNo ? vbNo : ((code & 0x7) == vbOKOnly ? vbOK : vbCancel);
    }
};

std::shared_ptr<Prompt> &currentPrompt()
{
    // Built on first use, so a test may replace it before any box is shown.
    static std::shared_ptr<Prompt> prompt = std::make_shared<DesktopPrompt>();
    return prompt;
}

std::function<void(const QString &)> &messageEcho()
{
    static std::function<void(const QString &)> echo;
    return echo;
}

std::vector<BeforeMessageBox *> &beforeMessageBoxes()
{
    // Holds each BeforeMessageBox from its construction to its destruction, in order of creation;
    // the objects are not owned here.
    static std::vector<BeforeMessageBox *> waiting;
    return waiting;
}

} // namespace

BeforeMessageBox::BeforeMessageBox(std::function<void()> bringUpToDate)
    : m_bringUpToDate(std::move(bringUpToDate))
{
    beforeMessageBoxes().push_back(this);
}

BeforeMessageBox::~BeforeMessageBox()
{
    auto &waiting = beforeMessageBoxes();
    waiting.erase(std::remove(waiting.begin(), waiting.end(), this), waiting.end());
}

void assertNoTransaction(const char *what)
{
    if (ado::transactionOpen())
        qFatal("%s while a data transaction is open", what);
}

MsgBoxResult MsgBox(const QString &text, int code, const QString &title)
{
    assertNoTransaction("A message box");
    // A box the held work itself shows does not start that work again.
    static bool bringingUpToDate = false;
    if (!bringingUpToDate) {
        bringingUpToDate = true;
        const auto done = qScopeGuard([] { bringingUpToDate = false; });
        // A copy is walked, since a work may create or destroy BeforeMessageBox objects and so
        // change the registry while it runs.
        const std::vector<BeforeMessageBox *> waiting = beforeMessageBoxes();
        for (BeforeMessageBox *work : waiting) {
            const auto &registered = beforeMessageBoxes();
            // One unloaded by the work of another is gone.
            if (std::find(registered.begin(), registered.end(), work) != registered.end())
                work->m_bringUpToDate();
        }
    }
    if (messageEcho())
        messageEcho()(text);
    // Hold a reference: the prompt may be replaced while the box waits.
    std::shared_ptr<Prompt> prompt = currentPrompt();
    return prompt->ask(text, code, title);
}

void setPrompt(std::shared_ptr<Prompt> prompt)
{
    currentPrompt() = prompt ? std::move(prompt) : std::make_shared<DesktopPrompt>();
}

void setMessageEcho(std::function<void(const QString &text)> echo)
{
    messageEcho() = std::move(echo);
}

MsgBoxResult ScriptedPrompt::ask(const QString &text, int code, const QString &title)
{
    // The entry is reached by index afterwards, since a box shown while this one waits appends its
    // own entry after it.
    const int index = m_shown.size();
    m_shown.append(ShownMessage {text, title, code, vbOK});
    if (m_waitMs > 0) {
        // A real box runs an event loop while it waits: timers keep ticking.
        QEventLoop loop;
        QTimer::singleShot(m_waitMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (m_whileOpen)
        m_whileOpen(m_shown[index]);
    const int buttons = code & 0x7;
    // With no scripted answer, Yes/No and Yes/No/Cancel get No, Retry/Cancel gets Cancel and every
    // other set gets OK; a code of 36 is answered No.
    MsgBoxResult result = (buttons == vbYesNo || buttons == vbYesNoCancel) ? vbNo : vbOK;
    if (buttons == vbRetryCancel)
        result = vbCancel;
    if (!m_answers.isEmpty())
        result = m_answers.takeFirst();
    m_shown[index].answer = result;
    return result;
}

ScriptedPromptScope::ScriptedPromptScope()
    : m_prompt(std::make_shared<ScriptedPrompt>())
{
    setPrompt(m_prompt);
}

ScriptedPromptScope::~ScriptedPromptScope()
{
    // Puts the desktop's boxes back, not whatever prompt was set before the scope began.
    setPrompt(nullptr);
}

} // namespace ui
