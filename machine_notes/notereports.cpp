/*
 * Builds the note prints' data sources and shows them. Each source is a parent query of groups
 * with their counts, shaped over a chapter that chapter() builds from a saved report query joined
 * to the notes. The parent and chapter are related by a column they share. Where a filter applies,
 * its value is bound once to the parent's placeholder and once to the chapter's. The print
 * handlers call unloadNoteReports before showNoteReport binds a source to a named report and shows
 * it.
 */
#include "notereports.h"

#include "notesorder.h"

#include <app_shell/workarea.h>
#include <report/report.h>

namespace machine_notes {

namespace {

// The relation column for sources grouped by first classification: the parent's Tipo_Nota is
// matched to the chapter's Tipo_Nota.
const QString kNotesPerFirst = QStringLiteral("Tipo_Nota");

// The chapter of a saved report query, joined with the notes for their text.
QString chapter(const QString &query, const QString &columns, const QString &where = QString())
{
    // %1 is the saved query, %2 its leading columns, %3 an optional WHERE and %4 the ordering;
    // with no filter %3 is empty and the text runs straight on to ORDER BY. The inner join on ID
    // keeps only the query's rows that have a note.
    return QStringLiteral("SELECT %2, Tbl_Velkora_Note.NOTE, Tbl_Velkora_Note.ID_MODELLO AS "
                          "ID_MODELLO, %1.Macchina, %1.Modello, %1.Numerazione, %1.Images, "
                          "%1.Percorso, %1.ConteggioDiTipo_Nota FROM %1 INNER JOIN "
                          "Tbl_Velkora_Note ON %1.ID = Tbl_Velkora_Note.ID %3 ORDER BY %4")
        .arg(query, columns, where, newestFirst(query + QStringLiteral(".Ultima")));
}

} // namespace

ado::Recordset allNotesSource()
{
    // GROUP BY gathers every note whose Tipo_Nota is Null into a single parent row.
    return ado::shape(
        QStringLiteral("SELECT Tbl_Velkora_Note.Tipo_Nota, Count(Tbl_Velkora_Note.NOTE) AS "
                       "ConteggioDiNOTE From Tbl_Velkora_Note GROUP BY Tbl_Velkora_Note.Tipo_Nota "
                       "ORDER BY Tbl_Velkora_Note.Tipo_Nota"),
        chapter(QStringLiteral("Qry_Report10"),
            QStringLiteral("Qry_Report10.Ultima, Qry_Report10.Tipo_Nota")),
        {{kNotesPerFirst, kNotesPerFirst}});
}

ado::Recordset firstClassificationSource(const QString &kind)
{
    // The same kind fills the parent's placeholder and the chapter's, so both sides see only that
    // classification.
    return ado::shape(
        QStringLiteral("SELECT Tbl_Velkora_Note.Tipo_Nota, Count(Tbl_Velkora_Note.NOTE) AS "
                       "ConteggioDiNOTE From Tbl_Velkora_Note Where Tbl_Velkora_Note.Tipo_Nota = ? "
                       "GROUP BY Tbl_Velkora_Note.Tipo_Nota ORDER BY Tbl_Velkora_Note.Tipo_Nota"),
        chapter(QStringLiteral("Qry_Report18"),
            QStringLiteral("Qry_Report18.Ultima, Qry_Report18.Tipo_Nota"),
            QStringLiteral("WHERE Qry_Report18.Tipo_Nota = ?")),
        {{kNotesPerFirst, kNotesPerFirst}}, ado::Db::Main, {kind}, {kind});
}

ado::Recordset secondClassificationSource(const QString &kind)
{
    // Grouped and related by Tipo_Nota2 instead of Tipo_Nota; the kind again fills both
    // placeholders.
    return ado::shape(
        QStringLiteral("SELECT Tbl_Velkora_Note.Tipo_Nota2, Count(Tbl_Velkora_Note.NOTE) AS "
                       "ConteggioDiNOTE From Tbl_Velkora_Note Where Tbl_Velkora_Note.Tipo_Nota2 = "
                       "? GROUP BY Tbl_Velkora_Note.Tipo_Nota2 ORDER BY "
                       "Tbl_Velkora_Note.Tipo_Nota2"),
        chapter(QStringLiteral("Qry_Report19"),
            QStringLiteral("Qry_Report19.Ultima, Qry_Report19.Tipo_Nota2"),
            QStringLiteral("WHERE Qry_Report19.Tipo_Nota2 = ?")),
        {{QStringLiteral("Tipo_Nota2"), QStringLiteral("Tipo_Nota2")}}, ado::Db::Main, {kind},
        {kind});
}

ado::Recordset wordSource(const QString &word)
{
    // The word is bound as a value and joined into the LIKE pattern with ||, not pasted into the
    // text; an empty word matches every note with a text. The chapter filters on the note's own
    // text.
    return ado::shape(
        QStringLiteral("SELECT Count(Tbl_Velkora_Note.NOTE) AS ConteggioDiNOTE, "
                       "Tbl_Velkora_Note.Tipo_Nota From Tbl_Velkora_Note Where "
                       "Tbl_Velkora_Note.NOTE Like '%' || ? || '%' GROUP BY "
                       "Tbl_Velkora_Note.Tipo_Nota ORDER BY Tbl_Velkora_Note.Tipo_Nota"),
        chapter(QStringLiteral("Qry_Report20"),
            QStringLiteral("Qry_Report20.Ultima, Qry_Report20.Tipo_Nota, Qry_Report20.Tipo_Nota2"),
            QStringLiteral("WHERE Tbl_Velkora_Note.NOTE Like '%' || ? || '%'")),
        {{kNotesPerFirst, kNotesPerFirst}}, ado::Db::Main, {word}, {word});
}

// The inner join with Tbl_Macchina drops each note whose ID_MODELLO names no model; parent rows
// are one per model id, with its machine and model names.
ado::Recordset machineModelsSource()
{
    // Related by the model's id, which the chapter reads from the note itself: two
    // machines may each have a model of the same name, and each lists only its own notes.
    return ado::shape(
        QStringLiteral("SELECT Count(Tbl_Velkora_Note.NOTE) AS ConteggioDiNOTE, "
                       "Tbl_Velkora_Note.ID_MODELLO AS ID_MODELLO, Tbl_Macchina.Macchina, "
                       "Tbl_Macchina.Modello FROM Tbl_Macchina INNER JOIN Tbl_Velkora_Note ON "
                       "Tbl_Macchina.ID_MODELLO = Tbl_Velkora_Note.ID_MODELLO GROUP BY "
                       "Tbl_Velkora_Note.ID_MODELLO, Tbl_Macchina.Macchina, Tbl_Macchina.Modello "
                       "ORDER BY Tbl_Macchina.Macchina, Tbl_Macchina.Modello"),
        chapter(QStringLiteral("Qry_Report21"),
            QStringLiteral("Qry_Report21.Ultima, Qry_Report21.Tipo_Nota, Qry_Report21.Tipo_Nota2")),
        {{QStringLiteral("ID_MODELLO"), QStringLiteral("ID_MODELLO")}});
}

void unloadNoteReports()
{
    // Unloads each of the five prints by name.
    for (const char *name :
        {"DataReport10", "DataReport18", "DataReport19", "DataReport20", "DataReport21"})
        report::unload(QString::fromLatin1(name));
}

void showNoteReport(const QString &name, const ado::Recordset &source, const QString &title)
{
    report::Report &r = report::get(name);
    r.setDataSource(source);
    r.setCaption(QStringLiteral("Section4"), QStringLiteral("Label1"), title);
    app_shell::showReportInWorkArea(r, 200);
}

} // namespace machine_notes
