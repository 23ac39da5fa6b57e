#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace ado {

// The two databases the program knows by name. Main is keyed with the password
// setting; Report is a plain file.
enum class Db { Main, Report };

// Starts the layer on a program folder. The password, the pooled handles and the
// prepared commands belong to that folder: starting again (on the same or another
// folder) closes what the previous start had opened.
// When password is empty, every open of Main fails with missingPasswordReason.
void startLayer(const QString &programFolder, const std::optional<QString> &password,
    const QString &missingPasswordReason = QString());

// Starts the layer for the report program: no password (Main cannot be opened), and
// Report is the given file, whatever its name and folder.
void startReportFileLayer(const QString &reportFile);

// Closes every pooled handle (the program's end, and a test's).
void stopLayer();

QString programFolder();
QString databaseFileName(Db db);
QString databasePath(Db db);
bool databaseFileExists(Db db);
// True when another program holds the file so that it cannot even be read now (an open
// write or an exclusive lock); false for a missing file and for one free to read.
bool databaseFileInUse(Db db);
bool hasPassword();

// The data-transfer tool's access code is the password setting. These answer for it
// without handing the value out: whether a typed code is it (both sides compared in upper
// case), and how many characters it has (0 when none is set).
bool passwordMatches(const QString &typed);
int passwordLength();

// Counts layer starts, so holders of prepared statements know when to prepare anew.
int layerGeneration();

// Builds a new database file from statements, under a temporary name renamed when
// complete, so a failure leaves no file behind. Main is keyed, Report plain.
void createDatabaseFile(Db db, const QStringList &statements);

// True while a data transaction is open: no message box, dialog or window load may run.
bool transactionOpen();

// Where a database's writes stand: the rows this program has changed in it since the
// layer opened it, and the commits other programs have made to the file since then. Two
// equal stamps mean the database holds what it held; a write of this program changes the
// first count, another program's commit the second.
struct WriteStamp
{
    int generation = -1;
    qint64 ownChanges = -1;
    qint64 otherCommits = -1;
    bool operator==(const WriteStamp &) const = default;
};
WriteStamp writeStamp(Db db = Db::Main);

} // namespace ado
