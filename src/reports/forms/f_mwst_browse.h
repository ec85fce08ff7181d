#pragma once

// The read-only lists that the VAT statement offers.
namespace talo {

class Application;

void f_mwst_browse_konti(Application& app);
// The journal lines with a VAT rate, or those without.
void f_mwst_browse_buch(Application& app, bool MitMwst);

}  // namespace talo
