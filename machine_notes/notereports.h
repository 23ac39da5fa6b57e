#pragma once

#include <ado/recordset.h>

#include <QString>

namespace machine_notes {

// The note prints DataReport10, 18, 19, 20 and 21; their layouts lie beside this file.
// Each source has a row per group with its count "ConteggioDiNOTE" and the chapter "Dati"
// of the group's notes, newest first.

// Every note, a group per first classification (notes without one form a group).
ado::Recordset allNotesSource();
// The notes of one first classification.
ado::Recordset firstClassificationSource(const QString &kind);
// The notes of one second classification.
ado::Recordset secondClassificationSource(const QString &kind);
// The notes whose text holds the word, a group per first classification.
ado::Recordset wordSource(const QString &word);
// The notes of each machine model, by machine then model; general notes are left out.
ado::Recordset machineModelsSource();

// Closes every note print, so no earlier preview stays open.
void unloadNoteReports();

// Binds the source to the report, writes the title and shows the preview in the work area.
void showNoteReport(const QString &report, const ado::Recordset &source, const QString &title);

} // namespace machine_notes
