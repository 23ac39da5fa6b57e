#pragma once

#include <QString>
#include <array>
#include <initializer_list>
#include <stdexcept>
#include <utility>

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
// A field asked for by a name or ordinal the recordset does not have.
constexpr long ItemNotFound = 3265;
// A field whose stored value cannot change, such as a stored row's counter key.
constexpr long FieldNotUpdatable = 3164;
// An item, a column or a control asked for by a number it does not have.
constexpr long SubscriptOutOfRange = 9;
constexpr long GridNoCurrentRow = 6160;
constexpr long RowsetNotAvailable = 7005;
constexpr long NoSuchTable = -2147217865;
constexpr long StatementRejected = -2147217900;
constexpr long NoSuchColumn = -2147217904;
constexpr long WrongPassword = -2147217843;
constexpr long RowNotFound = -2147217864;
constexpr long Unavailable = -2147467259;
// A file named by a path that cannot be shown: the file is missing, its folder is missing,
// or it holds no picture.
constexpr long FileNotFound = 53;
constexpr long PathNotFound = 76;
constexpr long InvalidPicture = 481;
} // namespace err

// Error numbers that a rule passes over, written as a list: {err::InvalidUseOfNull, 380}.
class ErrorNumbers
{
public:
    constexpr ErrorNumbers(std::initializer_list<long> numbers)
    {
        for (long n : numbers)
            add(n);
    }
    constexpr ErrorNumbers operator+(const ErrorNumbers &other) const
    {
        ErrorNumbers joined = *this;
        joined.m_every = m_every || other.m_every;
        for (int i = 0; i < other.m_count; ++i)
            joined.add(other.m_numbers[i]);
        return joined;
    }
    // Every number: for a rule that goes on whatever the error.
    static constexpr ErrorNumbers every()
    {
        ErrorNumbers all {};
        all.m_every = true;
        return all;
    }
    constexpr bool contains(long number) const
    {
        if (m_every)
            return true;
        for (int i = 0; i < m_count; ++i)
            if (m_numbers[i] == number)
                return true;
        return false;
    }

private:
    constexpr void add(long number)
    {
        if (contains(number))
            return;
        if (m_count == static_cast<int>(m_numbers.size()))
            throw std::length_error("ErrorNumbers: too many numbers");
        m_numbers[m_count++] = number;
    }
    std::array<long, 16> m_numbers {};
    int m_count = 0;
    bool m_every = false;
};

namespace err {
// Whatever a statement sent to the database can end with: a table, view or column it
// names is missing, the engine refuses it (a constraint, a value, its text), or the file
// cannot be read or written.
inline constexpr ErrorNumbers StatementFailed {
    NoSuchTable, NoSuchColumn, StatementRejected, RowNotFound, WrongPassword, Unavailable};
inline constexpr ErrorNumbers Any = ErrorNumbers::every();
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

// The error for the file at `path` that cannot be shown: err::PathNotFound, err::InvalidPicture,
// else err::FileNotFound; described in the program's language with the file named, as its
// other file errors are.
Error fileError(long number, const QString &path);

// Runs one step of a rule that goes on past the errors numbered: such an error ends the
// step, and the rule goes on with its next one. Any other error leaves the step as it
// came. True when the step ran to its end.
template<typename Step>
bool passOver(const ErrorNumbers &numbers, Step &&step)
{
    try {
        std::forward<Step>(step)();
    } catch (const Error &e) {
        if (!numbers.contains(e.number()))
            throw;
        return false;
    }
    return true;
}

} // namespace ado
