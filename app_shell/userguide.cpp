/*
 * Builds the Italian user guide as a list of lines, writes it to PROCEDURA.txt in the program
 * folder and then opens it. The first line comes from dateLine, so each write stamps the date of
 * that moment. The lines cover how to insert, change and delete records, the numbered order of the
 * master-data groups, and a description of the program with a support contact and an updates page.
 * writeUserGuide depends on writeHelpText to report a failed write, and does nothing more in that
 * case.
 */
#include "userguide.h"

#include "product.h"
#include "textfiles.h"

#include <ui/procedures.h>

namespace app_shell {

// The list is built anew at each call, so its first line carries the date the program clock gives
// at that moment.
QStringList userGuideLines()
{
    // With tab stops every eight columns, the three action labels all start their instruction at
    // column 32. The 18- and 19-character labels need one tab, while the 15-character MODIFICA
    // DATI label needs two.
    const QString tab = QStringLiteral("\t");
    // Each QString() becomes a blank line between sections. The contact block at the end is framed
    // by degree rows above, between and below its two lines.
    return {
        dateLine(),
        QString(),
        QStringLiteral("PROCEDURA PER UN CORRETTO USO DI VELKORA:"),
        tab + QStringLiteral("-INSERIMENTO DATI:") + tab
            + QStringLiteral("Premi il Pulsante 'INSERISCI', Aggiungi i dati e Premi 'SALVA'"),
        tab + QStringLiteral("-MODIFICA DATI:") + tab + tab
            + QStringLiteral(
                "Seleziona un dato da Modificare, Modifica i valori e Premi 'MODIFICA'"),
        tab + QStringLiteral("-ELIMINAZIONE DATI:") + tab
            + QStringLiteral("Seleziona il dato da Eliminare e premi il Pulsante 'ELIMINA'"),
        QString(),
        QStringLiteral("IMPORTANTE PER IL PRIMO UTILIZZO DEL SOFTWARE"),
        QStringLiteral("INSERIRE I DATI SEGUENDO L'ORDINE SOTTOSTANTE:"),
        QString(),
        QStringLiteral("GRUPPO MACCHINE"),
        QStringLiteral("01- REPARTO MACCHINE"),
        QStringLiteral(
            "02- MACCHINE (non si possono inserire MACCHINE in assenza di REPARTO MACCHINE)"),
        QStringLiteral("03- NUMERAZIONE MACCHINE (non si possono inserire NUMERAZIONE MACCHINE "
                       "in assenza di MACCHINE)"),
        QString(),
        QStringLiteral("GRUPPO RICAMBI"),
        QStringLiteral("01- RICAMBI"),
        QStringLiteral("02- DESCRIZIONE RICAMBI (non si possono inserire DESCRIZIONE RICAMBI in "
                       "assenza di RICAMBI)"),
        QStringLiteral("03- INTERVENTI MACCHINE (non si possono inserire INTERVENTI MACCHINE in "
                       "assenza di DESCRIZIONE RICAMBI)"),
        QString(),
        QStringLiteral("GRUPPO MANUTENZIONI"),
        QStringLiteral("01- OPERATORI"),
        QStringLiteral("02- SCRIVI MANUTENZIONI (nb: Qui devi elencare una lista con tutte le "
                       "manutenzioni che devono essere fatte per ogni macchina, senza indicare il "
                       "tipo di manutenzione 'Mensile, Bimestrale, Annuale etc etc...', queste "
                       "verranno segnalate in seguito)"),
        // The parenthesis of this line was never closed; the guide keeps it that way.
        QStringLiteral("03- ASSEGNA MANUTENZIONI (nb: Qui dovrai indicare la frequenza della "
                       "manutenzione, 'Mensile, Bimestrale, Annuale etc etc...' e inserendo con "
                       "un doppio Click dalla Lista creata al punto 02 tutti i lavori riguardanti "
                       "quel tipo di Manutenzione"),
        QStringLiteral("04- ESEGUI MANUTENZIONI (non si possono eseguire delle Manutenzioni in "
                       "assenza di ASSEGNA MANUTENZIONI)"),
        QString(),
        kProductBanner + QLatin1Char(' ')
            + QStringLiteral(
                "Per Programmare, Archiviare le manutenzioni e gli interventi eseguiti sui vostri "
                "macchinari; All'apertura del Software sarete avvisati qualora ci fossero "
                "manutenzioni in scadenza o scadute ma non ancora eseguite, sarà possibile gestire "
                "il vostro magazzino ricambi; Dopo l'inserimento di tutti i dati sarete in grado "
                "di sapere quante persone servono per eseguire tutte le vostre manutenzioni, sarà "
                "possibile avere una lista dei ricambi suddivisa per tipologia, presenti nel "
                "vostro guppo macchine;"),
        QString(),
        degreeRow(),
        QStringLiteral("Per Ulteriori Anomalie o Suggerimenti scrivete una Email a ")
            + kSupportEmail,
        degreeRow(),
        QStringLiteral("Verifica Aggiornamenti Software ") + kUpdatesPage,
        degreeRow(),
    };
}

void writeUserGuide()
{
    const QString name = QStringLiteral("PROCEDURA.txt");
    // On failure writeHelpText has already shown its message, so returning here keeps an earlier
    // copy of the guide from being opened in its place.
    if (!writeHelpText(name, userGuideLines()))
        return;
    // The path is built again from the same name, so the file opened is the one just written.
    ui::OpenFile(programFile(name));
}

} // namespace app_shell
