/*
 * Keeps a single print dialog data and page setup data for the whole run, each created on first
 * use.
 */
#include "SharedPrintData.h"

wxPrintDialogData& SharedPrintDialogData()
{
    static wxPrintDialogData data;
    return data;
}

wxPageSetupDialogData& SharedPageSetupData()
{
    static wxPageSetupDialogData data;
    return data;
}

void KeepPrintersChoice()
{
    SharedPrintDialogData().GetPrintData().ConvertFromNative();
}
