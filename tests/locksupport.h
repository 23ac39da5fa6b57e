#pragma once

// Another program on the same database file: a handle of its own, outside the data layer,
// that holds the file's lock while the program under test works.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>
#include <chrono>
#include <thread>

namespace locksupport {

class OtherProgram
{
public:
    // Opens the file with the key, as a second copy of the program would.
    OtherProgram(const QString &path, const QString &key)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
        const QByteArray k = key.toUtf8();
        sqlite3_key(m_db, k.constData(), static_cast<int>(k.size()));
    }
    ~OtherProgram()
    {
        if (m_releaser.joinable())
            m_releaser.join();
        release();
        sqlite3_close(m_db);
    }
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;

    // Takes the file's exclusive lock: nobody else may read or write it until released.
    bool lock()
    {
        return sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Starts writing, as a program in the middle of a change does: others may still read
    // the file, but nobody else may write it until this one commits or gives up.
    bool beginWrite(const char *sql)
    {
        return sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
            && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Ends the write without waiting: it fails while anyone else is still reading the file.
    bool commit() { return sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK; }
    void release()
    {
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // Releases the lock from a thread of its own once that time has passed, while the
    // program under test waits for it.
    void releaseAfter(std::chrono::milliseconds delay)
    {
        m_releaser = std::thread([this, delay] {
            std::this_thread::sleep_for(delay);
            release();
        });
    }
    void join()
    {
        if (m_releaser.joinable())
            m_releaser.join();
    }

private:
    sqlite3 *m_db = nullptr;
    std::thread m_releaser;
};

} // namespace locksupport
