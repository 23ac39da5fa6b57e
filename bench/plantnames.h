// The names a bench plant is made of, shared by the plants the bench programs seed.
#pragma once

#include <QStringList>

namespace benchnames {

// A few names carry accents and one is in capitals, so comparisons meet both kinds of text
// as a plant's do.
inline const QStringList kMachines = {QStringLiteral("Pressa"), QStringLiteral("Tornio parallelo"),
    QStringLiteral("Fresatrice"), QStringLiteral("Saldatrice"), QStringLiteral("Levigatrice"),
    QStringLiteral("Compressore"), QStringLiteral("Piegatrice"), QStringLiteral("Cesoia"),
    QStringLiteral("Trapano a colonna"), QStringLiteral("Rettificatrice"), QStringLiteral("Forno"),
    QStringLiteral("Gru a ponte"), QStringLiteral("Macchina caffè"),
    QStringLiteral("Nastro trasportatore"), QStringLiteral("Carrello elevatore"),
    QStringLiteral("Pompa"), QStringLiteral("Centro di lavoro"), QStringLiteral("Smerigliatrice"),
    QStringLiteral("Tranciatrice"), QStringLiteral("Unità idraulica"),
    QStringLiteral("Lavatrice pezzi"), QStringLiteral("Sabbiatrice"),
    QStringLiteral("Verniciatrice"), QStringLiteral("Imballatrice"),
    QStringLiteral("ETICHETTATRICE")};
inline const QStringList kDepartmentStems = {QStringLiteral("Presse"), QStringLiteral("Qualità"),
    QStringLiteral("Finitura"), QStringLiteral("Verniciatura"), QStringLiteral("Montaggio"),
    QStringLiteral("Collaudo"), QStringLiteral("Logistica"), QStringLiteral("Utensileria"),
    QStringLiteral("Saldatura"), QStringLiteral("Manutenzione")};
inline const QStringList kTypes = {QStringLiteral("Settimanale"), QStringLiteral("Quindicinale"),
    QStringLiteral("Mensile"), QStringLiteral("Bimestrale"), QStringLiteral("Quadrimestrale"),
    QStringLiteral("Semestrale"), QStringLiteral("Annuale"), QStringLiteral("Biennale"),
    QStringLiteral("Triennale")};
inline constexpr int kWeeks[] = {1, 2, 4, 8, 17, 26, 52, 104, 156};

} // namespace benchnames
