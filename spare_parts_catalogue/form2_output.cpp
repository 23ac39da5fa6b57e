// The descriptions window's four outputs: the two catalogue lists, where a description was
// fitted, and the text file "RICAMBI.txt".
#include "datareport11.h"
#include "datareport17.h"
#include "datareport4.h"
#include "form2.h"

#include <ado/error.h>
#include <ado/layer.h>
#include <ado/recordset.h>
#include <ado/values.h>
#include <app_shell/textfiles.h>
#include <database/database.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>

#include <QDir>
#include <cmath>

namespace spare_parts_catalogue {

namespace {

const QString kListFile = QStringLiteral("RICAMBI.txt");

// A number as a text file's list writes it: its sign position (a blank, or the minus),
// its digits, one blank.
QString printedNumber(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("Null");
    const double n = value.toDouble();
    const QString digits = n == std::floor(n) ? QString::number(std::abs(qlonglong(n)))
                                              : ado::numberText(std::abs(n));
    return (n < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits + QLatin1Char(' ');
}

// Lines up the descriptions behind the category names: a short name is filled out by the
// blanks of the first threshold it falls short of, a name of 39 characters or more stays.
QString filledCategory(QString name)
{
    static const int blanks[] = {50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 35, 34, 33,
        32, 31, 30, 29, 28, 27, 26, 25, 24, 17, 16, 15, 14, 13, 12, 11, 10, 2, 2};
    for (int k = 4; k <= 39; ++k)
        if (name.size() < k)
            name += QString(blanks[k - 4], QLatin1Char(' '));
    return name;
}

QString descriptionLine(const ado::Recordset &rs)
{
    const ado::Field category = rs.field(QStringLiteral("Ricambi"));
    const ado::Field description = rs.field(QStringLiteral("Descrizione"));
    return ado::format(rs.field(QStringLiteral("Costo")).value(), QStringLiteral("#,##0.00"))
        + QStringLiteral("\t\t") + filledCategory(category.isNull() ? QString() : category.text())
        + (description.isNull() ? QString() : description.text()) + QLatin1Char('\t')
        + printedNumber(rs.field(QStringLiteral("Giacenza")).value());
}

} // namespace

void Form2::Cmd_print_A_Click()
{
    try {
        showPartList();
    } catch (const ado::Error &e) {
        ui::MsgBox(e.description());
    }
}

// A source that cannot be built is told, and no preview is shown.
void Form2::Cmd_Print_Group_Click()
{
    try {
        showPartGroups();
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbOKOnly);
    }
}

// Any error ends the print without a word.
void Form2::Cmd_Presence_Click()
{
    ado::passOver(ado::err::Any, [&] {
        unloadMachinePresence();
        if (TextID_DESCR_RIC->text().isEmpty()) {
            ui::MsgBox(QStringLiteral("Non hai selezionato nessuna Ricambio!"), ui::vbInformation,
                QStringLiteral("RICAMBIO NON SELEZIONATA!"));
            return;
        }
        showMachinePresence(database::toKey(TextID_DESCR_RIC->text()));
    });
}

void Form2::Cmd_Save_txt_Click()
{
    QStringList lines = {app_shell::dateLine(), QString(),
        QStringLiteral("COSTO\t\tRICAMBI\t\t\t\t\t\tDESCRIZIONE\tGIACENZA"), QString()};
    int count = 0;
    try {
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("Select * from Tbl_Descrizione_Ricambi order by Ricambi,Costo"));
        for (; !rs.eof(); rs.moveNext()) {
            ++count;
            lines << descriptionLine(rs);
        }
    } catch (const ado::Error &e) {
        ui::MsgBox(e.description());
        return;
    }
    // The count of an empty catalogue was never set, and prints as nothing.
    lines << QString() << app_shell::degreeRow()
          << QStringLiteral("TOTALE RICAMBI PRESENTI ") + (count ? printedNumber(count) : QString())
          << app_shell::degreeRow() << QString();
    // A file that cannot be written is reported and neither announced nor opened.
    if (!app_shell::writeHelpText(kListFile, lines))
        return;

    ui::MsgBox(QStringLiteral("Il File 'RICAMBI.txt' che verrà aperto automaticamente dopo il "
                              "Click, è stato salvato in:  ")
            + QDir::toNativeSeparators(QDir::cleanPath(ado::programFolder())),
        ui::vbInformation, QStringLiteral("RICAMBI - LISTA DEI RICAMBI -"));
    ui::OpenFile(app_shell::programFile(kListFile));
}

} // namespace spare_parts_catalogue
