#pragma once

#include <ado/recordset.h>

#include <optional>

namespace purchasing {

// The supplier report: one card per supplier in order of name, under the supplier's name.
// Its layout is the resource beside this file.
class DataReport13
{
public:
    static constexpr const char *Name = "DataReport13";

    // One parent row per supplier (all, or the one with that key); the chapter "Dati"
    // holds the supplier's twelve fields.
    static ado::Recordset source(std::optional<int> supplier = std::nullopt);

    // One supplier: modal, without an owner, on 9/10 of the screen and centred; the
    // call returns when the preview is closed.
    static void showSupplier(int key);
    // Every supplier: modeless, owned by the main window, 200 twips narrower than the
    // work area.
    static void showAll();
};

} // namespace purchasing
