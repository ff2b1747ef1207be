/*
 * Switches the C runtime and wx to the desktop's locale, and gives wx its own texts in German or
 * English.
 */
#include "ui/DesktopLocale.h"

#include <wx/translation.h>
#include <wx/uilocale.h>

#include <clocale>

bool UseDesktopLocale()
{
    // setlocale is called whatever wx's result; both must succeed.
    const bool runtime = std::setlocale(LC_ALL, "") != nullptr;
    return wxUILocale::UseDefault() && runtime;
}

void UseProgramLanguageForWx(bool german)
{
    auto* translations = new wxTranslations;
    translations->SetLanguage(german ? wxLANGUAGE_GERMAN : wxLANGUAGE_ENGLISH);
    translations->AddStdCatalog();
    wxTranslations::Set(translations);
}
