#pragma once

#include <QString>
#include <stdexcept>

namespace ado {

// The error numbers the windows test for; they keep the values of the engine the
// program was first written against, so every window's error rule reads the same.
namespace err {
constexpr long NoCurrentRow = 3021;
constexpr long InvalidUseOfNull = 94;
constexpr long TypeMismatch = 13;
constexpr long InvalidPropertyValue = 380;
constexpr long NotSupported = 3251;
// A call that the recordset's state forbids, such as closing it with an edit not saved.
constexpr long IllegalOperation = 3219;
constexpr long GridNoCurrentRow = 6160;
constexpr long RowsetNotAvailable = 7005;
constexpr long NoSuchTable = -2147217865;
constexpr long StatementRejected = -2147217900;
constexpr long NoSuchColumn = -2147217904;
constexpr long WrongPassword = -2147217843;
constexpr long RowNotFound = -2147217864;
constexpr long Unavailable = -2147467259;
} // namespace err

class Error : public std::runtime_error
{
public:
    Error(long number, const QString &description);

    long number() const { return m_number; }
    QString description() const { return m_description; }
    // "number description", the form most windows show.
    QString text() const { return QString::number(m_number) + QLatin1Char(' ') + m_description; }

private:
    long m_number;
    QString m_description;
};

} // namespace ado
