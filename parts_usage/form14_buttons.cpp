// The interventions window's buttons that open other work: the unit history, the parts and
// consumption reports with the consumption panel, the statistics window and the order
// reminder.
#include "form14.h"

#include "datareport14.h"
#include "datareport15.h"
#include "datareport16.h"
#include "datareport3.h"
#include "datareport9.h"
#include "windows.h"

#include <ado/error.h>
#include <purchasing/form19_handover.h>

namespace parts_usage {

void Form14::connectButtons()
{
    connect(Cmd_History_GO, &ui::CommandButton::Click, this, [this] { Cmd_History_GO_Click(); });
    connect(Cmd_Print_All, &ui::CommandButton::Click, this, [this] { Cmd_Print_All_Click(); });
    connect(Cmd_Print_List, &ui::CommandButton::Click, this, [this] { Cmd_Print_List_Click(); });
    connect(
        Cmd_Print_Consumi, &ui::CommandButton::Click, this, [this] { Cmd_Print_Consumi_Click(); });
    connect(Cmd_Print_This, &ui::CommandButton::Click, this, [this] { Cmd_Print_This_Click(); });
    connect(Cmd_Close, &ui::CommandButton::Click, this, [this] { Cmd_Close_Click(); });
    connect(Cmd_Statistic, &ui::CommandButton::Click, this, [this] { Cmd_Statistic_Click(); });
    connect(Cmd_Order, &ui::CommandButton::Click, this, [this] { Cmd_Order_Click(); });
}

// "STORICO MACCHINA": the unit the entry names; the button is enabled only while it names
// one.
void Form14::Cmd_History_GO_Click()
{
    showUnitHistory(Txt_ID_NUM->text());
}

void Form14::Cmd_Print_All_Click()
{
    showPartsByMachine();
}

// The list follows the search box that narrowed the unit's interventions.
void Form14::Cmd_Print_List_Click()
{
    showUnitList(Txt_ID_NUM->text(),
        {Txt_Search_Mod_Macc->text(), Txt_Search_Ric->text(), Txt_Search_Desc->text(),
            Txt_Search_Destin->text()});
}

void Form14::Cmd_Print_Consumi_Click()
{
    showAllConsumption();
}

void Form14::Cmd_Print_This_Click()
{
    showPartConsumption(Txt_ID_DESCRIZIONE_RIC->text());
}

// "CHIUDI" of the consumption panel.
void Form14::Cmd_Close_Click()
{
    closePartConsumption(Frame10);
}

// The statistics open in the work area over this window, which stays loaded beneath.
void Form14::Cmd_Statistic_Click()
{
    showStatistics();
}

// "PROMEMORIA ORDINI": the family and the item the entry names go to the order window,
// whose own look-ups then settle the keys and the code.
void Form14::Cmd_Order_Click()
{
    purchasing::OrderPart part;
    part.familyKey = Txt_ID_Ricambi->text();
    part.itemKey = Txt_ID_DESCRIZIONE_RIC->text();
    part.family = DataCombo1->text();
    part.description = DataCombo5->text();
    ado::passOver(ado::err::Any, [&] { purchasing::handOverToOrders(part); });
}

} // namespace parts_usage
