#pragma once

// Rows, set-up and list handling the spare-parts catalogue window tests share.
#include "testsupport.h"
#include "uisupport.h"

#include <spare_parts_catalogue/windows.h>
#include <ui/controls.h>

#include <QtTest>

#include <memory>

namespace cataloguesupport {

// A fresh program folder, the stand-in main window and the catalogue windows; everything is
// undone when it goes.
class CatalogueFixture
{
public:
    CatalogueFixture()
        : folder(std::make_unique<testsupport::ProgramFolder>())
    {
        ui::Registry::reset();
        uisupport::registerStandInMain();
        spare_parts_catalogue::registerWindows();
    }
    ~CatalogueFixture()
    {
        ui::Registry::reset();
        uisupport::flushDeletes();
        folder.reset();
    }
    std::unique_ptr<testsupport::ProgramFolder> folder;
};

inline QStringList listed(const ui::ListBox *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Chooses the entry on that row with the mouse: texts may repeat.
inline void chooseRow(ui::ListBox *list, int row)
{
    QVERIFY(row < list->count());
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

inline void choose(ui::ListBox *list, const QString &text)
{
    const int row = listed(list).indexOf(text);
    QVERIFY2(row >= 0, qPrintable(text));
    chooseRow(list, row);
}

inline int addCategory(const QString &name, const QString &unit)
{
    testsupport::exec(
        QStringLiteral("INSERT INTO Tbl_Ricambi (Ricambi, Unita_Misura) VALUES (?, ?)"),
        {name, unit});
    return testsupport::scalar(QStringLiteral("SELECT max(ID_Ricambi) FROM Tbl_Ricambi")).toInt();
}

inline int addDescription(int category, const QString &categoryName, const QString &description)
{
    testsupport::exec(
        QStringLiteral("INSERT INTO Tbl_Descrizione_Ricambi (ID_Ricambi, Ricambi, Descrizione, "
                       "Codice, Costo, Giacenza, Scorta) VALUES (?, ?, ?, 'C-1', 12.5, 4, 1)"),
        {category, categoryName, description});
    return testsupport::scalar(
        QStringLiteral("SELECT max(ID_DESCRIZIONE_RICAMBI) FROM Tbl_Descrizione_Ricambi"))
        .toInt();
}

// An intervention row that used a part of the category.
inline int addIntervention(int category, const QString &categoryName)
{
    testsupport::exec(QStringLiteral("INSERT INTO Tbl_Ricerca (Data, ID_RICAMBI, Ricambi, "
                                     "Quantita) VALUES ('2016-03-01', ?, ?, 1)"),
        {category, categoryName});
    return testsupport::scalar(QStringLiteral("SELECT max(ID) FROM Tbl_Ricerca")).toInt();
}

} // namespace cataloguesupport
