// The notes window: the note prints.
#include "form3.h"

#include "notereports.h"

#include <ado/error.h>
#include <ado/values.h>
#include <database/database.h>

namespace machine_notes {

// A print whose source cannot be built ends without a preview and without a message.
void Form3::Cmd_Print_Click()
{
    unloadNoteReports();
    ado::passOver(ado::err::Any, [&] {
        switch (database::toKey(Txt_Specifica_Note->text())) {
        case 0:
            showNoteReport(QStringLiteral("DataReport10"), allNotesSource(),
                QStringLiteral("NOTE GENERALI ") + ado::dateText(ado::clock::now().date()));
            break;
        case 1:
            showNoteReport(QStringLiteral("DataReport18"),
                firstClassificationSource(DataCombo5->text()),
                QStringLiteral("NOTE ") + DataCombo5->text());
            break;
        case 2:
            showNoteReport(QStringLiteral("DataReport19"),
                secondClassificationSource(DataCombo4->text()),
                QStringLiteral("NOTE ") + DataCombo4->text());
            break;
        case 3:
            showNoteReport(QStringLiteral("DataReport20"), wordSource(Txt_Search->text()),
                QStringLiteral("Cerca '") + Txt_Search->text() + QLatin1Char('\''));
            break;
        default:
            break;
        }
    });
}

// The next "STAMPA NOTE" prints every note; the filter fields and the list stay as shown.
void Form3::Cmd_Print_Macchin_Click()
{
    unloadNoteReports();
    Txt_Specifica_Note->setText(QStringLiteral("0"));
    ado::passOver(ado::err::Any, [&] {
        showNoteReport(
            QStringLiteral("DataReport21"), machineModelsSource(), QStringLiteral("NOTE MACCHINE"));
    });
}

} // namespace machine_notes
