#include "config/editors_offer.h"

#include "config/charts/chart_editor.h"
#include "config/colours/colour_screen.h"
#include "config/config_editors.h"
#include "config/lists/list_editor.h"
#include "config/restart/restart_screens.h"
#include "engine/model.h"

namespace tolbrix::config {

void offerEditors() {
  ConfigEditors& editors = configEditors();
  editors.recordList = [](int table, std::string& text) {
    LijstDefinitieEditor(table, text, engine::fieldsOf(table), engine::layoutOf(table).fieldCount);
  };
  editors.blockChart = [](ChartKind kind, std::string& text) {
    BlokDefinitieEditor(static_cast<int>(kind), text);
  };
  editors.colours = KleurenConfig;
  editors.keyboardBatch = ToetsenbordBatch;
  editors.screenSize = SchermGrootte;
}

}  // namespace tolbrix::config
