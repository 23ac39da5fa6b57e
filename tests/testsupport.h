/*
 * Test helpers around the ado layer. ProgramFolder gives each test a temporary folder, optionally
 * with a settings file and a started database, and stops the layer when it goes. exec and scalar
 * run SQL on a fresh Connection or Recordset. raised turns an ado::Error thrown by an action into
 * its number and description.
 */
#pragma once

#include <ado/connection.h>
#include <ado/error.h>
#include <ado/layer.h>
#include <database/database.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace testsupport {

inline const QString kTestPassword = QStringLiteral("prova'segreta%1");

// A fresh program folder with its settings file and a delivered database.
class ProgramFolder
{
public:
    // The settings file is written before database::start runs on the folder. withPassword false
    // leaves no settings file, and start false leaves the database unstarted.
    explicit ProgramFolder(bool withPassword = true, bool start = true)
    {
        if (withPassword)
            writeSettings(kTestPassword);
        if (start)
            database::start(path());
    }
    // The layer stops in the destructor body, before the QTemporaryDir member and its files are
    // removed.
    ~ProgramFolder() { ado::stopLayer(); }

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    void writeSettings(const QString &password) const
    {
        QFile ini(file(QStringLiteral("Velkora.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[database]\npassword=" + password.toUtf8() + "\n");
    }

private:
    QTemporaryDir m_dir;
};

inline int exec(const QString &sql, const QVariantList &params = {})
{
    return ado::Connection().execute(sql, params);
}

inline QVariant scalar(
    const QString &sql, const QVariantList &params = {}, ado::Db db = ado::Db::Main)
{
    ado::Recordset rs = ado::Recordset::query(sql, params, db);
    // A query with no rows yields a null QVariant; otherwise the first field of the first row is
    // returned.
    return rs.eof() ? QVariant() : rs.field(0).value();
}

// The number and description of the error an action raised; 0 and empty when none.
struct Raised
{
    long number = 0;
    QString description;
};

inline Raised raised(const std::function<void()> &action)
{
    // Only ado::Error is caught, so any other exception still leaves the helper.
    try {
        action();
    } catch (const ado::Error &e) {
        return {e.number(), e.description()};
    }
    return {};
}

} // namespace testsupport
