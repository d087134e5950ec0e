#include "TFrmKombrixMain.h"

#include "platform/Prompt.h"

bool TFrmKombrixMain::PrepareSources() {
    UserPrompt.inform("Příprava zdrojů zatím není k dispozici. Data nebyla připravena.");
    return false;
}
