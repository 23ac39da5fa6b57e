/*
 * Writes one of two Italian help texts on setting the short date format into a named file with
 * writeHelpText, then opens that file with ui::OpenFile. ShowInfoFile first names the folder in an
 * information box; ShowDateFormatErrorFile opens its file directly. Both texts share the same
 * instruction line and contact line, and a failed write ends either call before anything is
 * opened.
 */
#include "datehelp.h"

#include "product.h"
#include "textfiles.h"

#include <ado/layer.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>

#include <QDir>

namespace app_shell {

namespace {

// How to set the short date format the program needs, as one line.
QString instructionsLine()
{
    // The pieces are joined with no separator, so each one carries its own trailing space or "; "
    // and the whole procedure lands on a single line of the file.
    static const QString pieces[] = {
        QStringLiteral("dal menu avvio (o start) di Windows, selezionare l'opzione “Impostazioni” "
                       "e, successivamente, “Pannello di Controllo” (se si usa Windows XP, è "
                       "possibile che quest'ultima opzione sia compresa nel menu di avvio, senza "
                       "scelte intermedie); "),
        QStringLiteral("tra le diverse voci del Pannello di Controllo cercare “Opzioni "
                       "Internazionali” o “Opzioni Internazionali e della Lingua” e fare doppio "
                       "Click su questa voce; "),
        QStringLiteral("selezionate l 'area; Personalizza; "),
        QStringLiteral("selezionate l 'area Data, e inserire i seguenti formati: "),
        QStringLiteral("formato data breve: gg/MM/aaaa "),
        QStringLiteral("separatore data: / "),
        QStringLiteral("formato data estesa: gggg g MMMM aaaa "),
        QStringLiteral("attivare la variazione impostata cliccando su  “applica” e premere “OK” "),
        QStringLiteral("riavviare il computer per essere sicuri che il sistema recepisca la "
                       "modifica e il problema dovrebbe essere risolto."),
    };
    QString line;
    for (const QString &piece : pieces)
        line += piece;
    return line;
}

QString contactLine()
{
    // The closing line of both texts: the support address comes last, after the degree row.
    return QStringLiteral("Per Ulteriori Anomalie scrivete una Email a ") + kSupportEmail;
}

} // namespace

void ShowInfoFile()
{
    const QString name = QStringLiteral("Info.txt");
    // The file's lines are, in order: the date line, a blank, the heading, two blanks, the
    // procedure, a blank, the degree row and the contact.
    const QStringList lines = {dateLine(), QString(),
        QStringLiteral("INFORMAZIONI PER UNA VISUALIZZAZIONE CORRETTA DELLE DATE"), QString(),
        QString(), instructionsLine(), QString(), degreeRow(), contactLine()};
    // When writing fails, no message box appears and no file is opened.
    if (!writeHelpText(name, lines))
        return;
    // The folder is cleaned and given native separators before it is shown.
    ui::MsgBox(QStringLiteral("Il File 'Info.txt' che verrà aperto automaticamente dopo il Click, "
                              "è stato salvato in:  ")
            + QDir::toNativeSeparators(QDir::cleanPath(ado::programFolder())),
        ui::vbInformation, QStringLiteral("Info --"));
    // The file is opened from the same name it was written under.
    ui::OpenFile(programFile(name));
}

void ShowDateFormatErrorFile()
{
    const QString name = QStringLiteral("Errore_Formato_Data.txt");
    const QStringList lines = {dateLine(), QString(),
        QStringLiteral("IL FORMATO DATA IMPOSTATO SU QUESTO PC HA CAUSATO UN ERRORE AL SOFTWARE"),
        QStringLiteral(
            "PER UN CORRETTO FUNZIONAMENTO DEVI IMPOSTARE IL SEGUENTE FORMATO gg/MM/aaaa"),
        QString(), QStringLiteral("SEGUI LA PROCEDURA SOTTOSTANTE:"), instructionsLine(), QString(),
        degreeRow(), contactLine()};
    // The same rule holds here: nothing is opened after a failed write.
    if (!writeHelpText(name, lines))
        return;
    ui::OpenFile(programFile(name));
}

} // namespace app_shell
