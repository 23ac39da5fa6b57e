// The fields of a recordset: found by name or ordinal, read and assigned on the current
// row, and cells of any visible row read without moving.
#include "recordset.h"

#include "error.h"
#include "recordset_p.h"

namespace ado {

int RecordsetData::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int RecordsetData::requireColumn(const QString &name) const
{
    if (!open)
        throw closedRecordset();
    const int i = columnIndex(name);
    if (i < 0)
        throw Error(err::ItemNotFound,
            QStringLiteral("Impossibile trovare l'elemento '%1' nell'insieme "
                           "corrispondente al nome o al numero richiesto.")
                .arg(name));
    return i;
}

Field::Field(std::shared_ptr<RecordsetData> data, int ordinal)
    : m_data(std::move(data))
    , m_ordinal(ordinal)
{ }

QString Field::name() const
{
    return m_data->columns[m_ordinal].name;
}

ColumnType Field::type() const
{
    return m_data->columns[m_ordinal].type;
}

QVariant Field::value() const
{
    return m_data->value(m_data->currentRow(), m_ordinal);
}

void Field::setValue(const QVariant &value)
{
    m_data->setValue(m_ordinal, value);
}

int Recordset::fieldCount() const
{
    return data().columns.size();
}

QString Recordset::fieldName(int ordinal) const
{
    const RecordsetData &d = data();
    if (ordinal < 0 || ordinal >= d.columns.size())
        throw Error(err::ItemNotFound,
            QStringLiteral("Elemento %1 non trovato nell'insieme.").arg(ordinal));
    return d.columns[ordinal].name;
}

int Recordset::fieldIndex(const QString &name) const
{
    return data().columnIndex(name);
}

Field Recordset::field(const QString &name) const
{
    return Field(m_data, data().requireColumn(name));
}

Field Recordset::field(int ordinal) const
{
    const RecordsetData &d = data();
    if (!d.open)
        throw closedRecordset();
    if (ordinal < 0 || ordinal >= d.columns.size())
        throw Error(err::ItemNotFound,
            QStringLiteral("Elemento %1 non trovato nell'insieme.").arg(ordinal));
    return Field(m_data, ordinal);
}

QVariant Recordset::valueAt(int row, int ordinal) const
{
    const RecordsetData &d = data();
    if (!d.open || row < 0 || row >= d.visible.size() || ordinal < 0 || ordinal >= d.columns.size())
        return {};
    // A grid paints what it can: a row that cannot be read now shows Null and is read again
    // the next time it is wanted.
    try {
        return d.value(d.visible[row], ordinal);
    } catch (const Error &) {
        return {};
    }
}

} // namespace ado
