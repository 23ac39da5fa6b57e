#pragma once

// Small pieces the step files share: typing as a user types, one value read from the
// database, and the texts users write into the free fields.
#include <ado/recordset.h>

#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QVariant>

namespace simulation {

// The box clicked, emptied and typed into. A box that refills itself when emptied (the
// minutes show "0") is typed over.
inline void typeInto(QLineEdit *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    box->clear();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// The box clicked, its text selected and typed over.
inline void typeOver(QLineEdit *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClicks(box, text);
}

inline QVariant scalar(const QString &sql, const QVariantList &params = {})
{
    const ado::Recordset rs = ado::Recordset::query(sql, params);
    return rs.eof() ? QVariant() : rs.field(0).value();
}

// Free texts as plant staff write them: quotes, per cent and underscore signs, accents,
// words that differ in letter case only.
inline const QStringList kDestinations = {QStringLiteral("Motore"),
    QStringLiteral("Pompa idraulica"), QStringLiteral("Quadro elettrico"),
    QStringLiteral("Cuscinetto lato 'A'"), QStringLiteral("Valvola 50% aperta"),
    QStringLiteral("Nastro_trasportatore"), QStringLiteral("Gruppo riduttore è esterno")};
inline const QStringList kCauses = {QStringLiteral("Usura"), QStringLiteral("Rottura"),
    QStringLiteral("Perdita d'olio"), QStringLiteral("Surriscaldamento"),
    QStringLiteral("Vibrazioni anomale"), QStringLiteral("Guasto elettrico 100%")};
inline const QStringList kNoteTypes
    = {QStringLiteral("Guasto"), QStringLiteral("Controllo"), QStringLiteral("Pulizia")};
inline const QStringList kNoteTypes2
    = {QStringLiteral("Meccanica"), QStringLiteral("Elettrica"), QStringLiteral("Idraulica")};
inline const QStringList kNoteTexts = {QStringLiteral("Controllo giornaliero"),
    QStringLiteral("Sostituita cinghia, verificare l'allineamento"),
    QStringLiteral("Rumorosità aumentata del 20% _ da seguire"),
    QStringLiteral("Pulizia filtri\nSecondo turno: tutto regolare"),
    QStringLiteral("È stato rifatto il serraggio * bulloni")};

} // namespace simulation
