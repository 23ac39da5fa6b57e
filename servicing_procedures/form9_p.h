#pragma once

// What the files of the general-procedures window share.
#include <QString>
#include <functional>

namespace ado {
class Error;
}

namespace ui {
class CommandButton;
}

namespace servicing_procedures {

// The model list's and the procedure list's columns, up to their conditions.
extern const QString kRegisteredModels;
extern const QString kProcedures;

// Runs a step of a routine that goes on past every failure of its steps.
void goOn(const std::function<void()> &step);

// The messages the editing commands share.
void reportFailure(const ado::Error &e);
bool requiredDataMissing(bool missing);
// The titles of the messages for no chosen row.
extern const QString kNoServicingChosen;
extern const QString kNoProcedureChosen;
// Tells that no row is chosen when the key box is empty, under the title given.
bool nothingSelected(const QString &key, const QString &title);
// The key of the chosen row for a delete: false, with the message told, when none is
// chosen or the box holds no key.
bool chosenKey(const QString &text, const QString &title, int &key);
// A yes/no question; true only for yes.
bool confirmed(const QString &prompt, const QString &title);
bool changeConfirmed();
bool deleteWithProceduresConfirmed();
bool procedureDeleteConfirmed();
// Told by the print commands when no model is chosen.
void nothingToPrint();

// The save command's captions: adding a row, or changing the chosen one.
extern const QString kSalva;
extern const QString kModifica;
// A new row is being typed: save is the only one of the three commands left on.
void startAdding(ui::CommandButton *save, ui::CommandButton *remove, ui::CommandButton *add);
// A row is chosen: it can be changed or deleted, or a new one started.
void startChanging(ui::CommandButton *save, ui::CommandButton *remove, ui::CommandButton *add);

// Shows the window again, placed down to the bottom band, with every list unfiltered by
// the schedule window's choice.
void reshowUnfiltered(const QString &window);

// The id, as text, of the model the machine and model names name together; empty when
// they name none or the look-up fails.
QString modelIdNamed(const QString &machine, const QString &model);

} // namespace servicing_procedures
