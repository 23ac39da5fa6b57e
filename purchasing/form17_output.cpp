// The supplier window's two outputs: the card file and the supplier report.
#include "form17.h"

#include "datareport13.h"

#include <ado/error.h>
#include <ado/layer.h>
#include <ado/recordset.h>
#include <app_shell/textfiles.h>
#include <database/database.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>

#include <QDir>

namespace purchasing {

namespace {

const QString kCardFile = QStringLiteral("SCHEDA_Fornitori.txt");

// A field as the cards write it: the text as stored, a Null as the word Null.
QString cardValue(const ado::Recordset &rs, const char *field)
{
    const ado::Field f = rs.field(QString::fromLatin1(field));
    return f.isNull() ? QStringLiteral("Null") : f.text();
}

// The 27 lines of one supplier's card, its billing block repeating the address.
QStringList supplierCard(const ado::Recordset &rs)
{
    const auto line = [&](const char *label, const char *field) {
        return QString::fromUtf8(label) + cardValue(rs, field);
    };
    const ado::Field key = rs.field(QStringLiteral("ID_FORNITORE"));
    const QString equals(17, QLatin1Char('='));
    return {QString(),
        QStringLiteral("ID:")
            + (key.isNull() ? QStringLiteral("Null")
                            : QLatin1Char(' ') + QString::number(database::toKey(key.value()))
                        + QLatin1Char(' ')),
        line("Fornitore:", "Fornitore"), line("NOME SOCIETA':", "Nome_Soceta"),
        line("P.IVA / COD.F:", "Part_IVA/Cod_Fisc"), line("CITTA':", "Citta/Paese"),
        line("VIA:", "Via"), line("C.A.P:", "CAP"), line("PROVINCIA:", "Provincia"),
        line("TELEFONO:", "Tel"), line("FAX:", "Fax"), line("EMAIL:", "Email"),
        line("INDIRIZZO INTERNET:", "Url"), equals, QStringLiteral("DATI FATTURAZIONE"), equals,
        line("NOME:", "Fornitore"), line("SOCIETA':", "Nome_Soceta"),
        line("P.IVA / COD.F:", "Part_IVA/Cod_Fisc"), line("CITTA':", "Citta/Paese"),
        line("VIA:", "Via"), line("C.A.P:", "CAP"), line("PROVINCIA:", "Provincia"), QString(),
        QString(37, QLatin1Char('-')), QString(), QString()};
}

} // namespace

void Form17::Cmd_Save_Click()
{
    if (Cmd_Save->caption() != QLatin1String("Salva in Txt Tutti Fornitori"))
        return;
    QStringList lines = {app_shell::dateLine(), QString()};
    try {
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT * FROM Tbl_Fornitori ORDER BY Fornitore"));
        for (; !rs.eof(); rs.moveNext())
            lines << supplierCard(rs);
    } catch (const ado::Error &e) {
        ui::MsgBox(e.description());
        return;
    }
    lines << QString() << app_shell::degreeRow() << QStringLiteral("VELKORA")
          << app_shell::degreeRow() << QString();
    // A file that cannot be written is reported and neither announced nor opened.
    if (!app_shell::writeHelpText(kCardFile, lines))
        return;

    ui::MsgBox(QStringLiteral("Il File 'SCHEDA_Fornitori.txt' che verrà aperto automaticamente "
                              "dopo il Click, è stato salvato in:  ")
            + QDir::toNativeSeparators(QDir::cleanPath(ado::programFolder())),
        ui::vbInformation, QStringLiteral("SCHEDA Fornitori --"));
    ui::OpenFile(app_shell::programFile(kCardFile));
}

void Form17::Cmd_Print_Click()
{
    // The print has no message of its own: a failure shows nothing and no preview.
    ado::passOver(ado::err::Any, [&] {
        if (Cmd_Print->caption() == QLatin1String("Stampa Questo Fornitore")) {
            if (txtID_FORNITORE->text().isEmpty()) {
                ui::MsgBox(QStringLiteral("Non hai Selezionato nessun Fornitore!"),
                    ui::vbExclamation, QStringLiteral("MANCANZA DATI!!"));
                return;
            }
            showSupplierReport(database::toKey(txtID_FORNITORE->text()));
        }
        if (Cmd_Print->caption() == QLatin1String("Stampa Tutti Fornitori"))
            showAllSuppliersReport();
    });
}

} // namespace purchasing
