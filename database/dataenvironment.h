#pragma once

#include <ado/connection.h>
#include <ado/recordset.h>

#include <QString>
#include <map>
#include <memory>

namespace database {

// The named searches with one text parameter, prepared once on the Main database and
// kept for the run. Each command's last result stays available as its recordset
// ("rs" + the command name) until the command runs again.
class DataEnvironment
{
public:
    static DataEnvironment &instance();

    // Runs a command with the typed text bound as its parameter.
    ado::Recordset run(const QString &command, const QString &text);
    ado::Recordset recordset(const QString &command) const;
    QStringList commandNames() const;

private:
    DataEnvironment();
    struct Entry
    {
        std::unique_ptr<ado::Command> command;
        ado::Recordset result;
    };
    std::map<QString, Entry> m_commands;
};

} // namespace database
