#pragma once

#include <QString>
#include <QStringList>

namespace database {

// The project's schema file: every table, the delivered rows and the saved queries.
// Tables are created only from these definitions, so work tables keep their types
// and collation each time they are made again.
class Schema
{
public:
    static const Schema &instance();

    QStringList tableNames() const;
    QStringList viewNames() const;
    // The CREATE TABLE statement of a table, optionally under another (qualified) name.
    QString createTable(const QString &table, const QString &as = QString()) const;
    // The statements that follow a table's definition in its block: its indexes.
    QStringList tableIndexes(const QString &table) const;

    // What a new Velkora.mdb holds: every table, the delivered rows, the views.
    QStringList mainDatabaseStatements() const;
    // What a new RPT_Velkora.mdb holds: an empty weekly plan.
    QStringList reportDatabaseStatements() const;

private:
    Schema();
    struct Block
    {
        QString kind;
        QString name;
        QStringList statements;
    };
    QList<Block> m_blocks;
    const Block *find(const QString &kind, const QString &name) const;
};

} // namespace database
