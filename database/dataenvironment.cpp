/*
 * Holds a fixed table of named text searches, each prepared once as a command on the Main database
 * when the environment is built, and keeps each command's latest result. instance() builds the
 * environment again whenever the data layer has been started again, so commands are never carried
 * across starts. run() executes a command with its text bound and stores the result, which
 * recordset() returns until the next run.
 */
#include "dataenvironment.h"

#include <ado/error.h>
#include <ado/layer.h>

namespace database {

namespace {

// One row of the command table: the name callers pick a search by and its SQL with a single
// placeholder for the typed text.
struct CommandText
{
    const char *name;
    const char *sql;
};

// The typed text is bound, never pasted into the statement: a quote is an ordinary
// character, while % and _ still act as wildcards.
const CommandText kCommands[] = {
    {"Tbl_Macchina",
        "SELECT *\r\nFROM Tbl_Macchina\r\nWHERE Macchina LIKE '%' || ? || '%'\r\nORDER BY "
        "Macchina, Modello"},
    {"Tbl_Macchina_Search_Modello",
        "SELECT * FROM Tbl_Macchina WHERE Modello LIKE '%' || ? || '%' ORDER BY Modello,Macchina"},
    {"Tbl_Macchina_Search_Stato",
        "SELECT * FROM Tbl_Macchina WHERE Stato LIKE '%' || ? || '%' ORDER BY Modello,Macchina"},
    {"Tbl_Velkora_Search",
        "SELECT * FROM Tbl_Velkora WHERE Macchina LIKE '%' || ? || '%' ORDER BY Macchina"},
    {"Tbl_Velkora_Tipo_Search",
        "SELECT * FROM Tbl_Velkora WHERE Manutenzione_Tipo LIKE '%' || ? || '%' ORDER BY Macchina"},
};

} // namespace

DataEnvironment &DataEnvironment::instance()
{
    // The environment belongs to one start of the layer: a new start makes a new one.
    static std::unique_ptr<DataEnvironment> environment;
    static int generation = -1;
    // The first call builds because nothing exists yet; later a changed layer generation replaces
    // the whole environment, prepared commands and kept results included.
    if (!environment || generation != ado::layerGeneration()) {
        environment.reset(new DataEnvironment);
        generation = ado::layerGeneration();
    }
    return *environment;
}

DataEnvironment::DataEnvironment()
{
    for (const CommandText &c : kCommands) {
        Entry entry;
        entry.command = std::make_unique<ado::Command>(QString::fromUtf8(c.sql), ado::Db::Main);
        m_commands.emplace(QString::fromUtf8(c.name), std::move(entry));
    }
}

ado::Recordset DataEnvironment::run(const QString &command, const QString &text)
{
    auto it = m_commands.find(command);
    if (it == m_commands.end())
        throw ado::Error(3265, QStringLiteral("Comando '%1' non trovato.").arg(command));
    // The previous result is closed before the new one replaces it.
    if (it->second.result.isOpen())
        it->second.result.close();
    // The text goes in as the only bound value, so an empty text matches every row with a non-null
    // value.
    it->second.result = it->second.command->execute({text});
    return it->second.result;
}

ado::Recordset DataEnvironment::recordset(const QString &command) const
{
    const auto it = m_commands.find(command);
    // An unknown name yields an empty recordset instead of the error run() raises; a known command
    // not yet run yields its default result.
    return it == m_commands.end() ? ado::Recordset() : it->second.result;
}

QStringList DataEnvironment::commandNames() const
{
    // Names come out in the map's sorted order, not in the table's order.
    QStringList names;
    for (const auto &[name, entry] : m_commands)
        names << name;
    return names;
}

} // namespace database
