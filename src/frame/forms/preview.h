#pragma once

#include "frame/shell/application.h"
#include "platform/print/document.h"

namespace talo {

// Shows the document through a layout of the REPORTS folder, and lets the user print it or save it as PDF.
void Preview(Application& app, const QString& layoutName, const Document& document);

}  // namespace talo
