/*
 * Supplies the shared pieces of the help texts (the degree-sign row, the dated first line and
 * paths in the program folder) and writes such a text, warning the user when the write fails.
 */
#include "textfiles.h"

#include <ado/layer.h>
#include <ado/values.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>

#include <QDir>

namespace app_shell {

QString degreeRow()
{
    return QString(31, QChar(0x00B0));
}

QString dateLine()
{
    return QStringLiteral("DATA ") + ado::dateText(ado::clock::today());
}

QString programFile(const QString &name)
{
    return QDir(ado::programFolder()).filePath(name);
}

QString writeErrorDescription()
{
    return QStringLiteral("Errore di accesso al percorso/file");
}

bool writeHelpText(const QString &name, const QStringList &lines)
{
    if (ui::writeTextFile(programFile(name), lines))
        return true;
    ui::MsgBox(writeErrorDescription(), ui::vbOKOnly, ui::kAppTitle);
    return false;
}

} // namespace app_shell
