// The list view design the list tests share: a checkable, full-row cheque list of three columns.
#pragma once

namespace talvex::forms::testing {

inline constexpr const char* kChequeListDesign =
    R"({"name": "FrmLista", "caption": "Lista", "clientWidth": 7000, "clientHeight": 3600,
  "controls": [
    {"type": "ListView", "name": "lstCheques", "left": 120, "top": 120, "width": 6600, "height": 2700, "tabIndex": 0,
     "checkboxes": true, "fullRowSelect": true, "font": {"name": "MS Sans Serif", "size": 8},
     "columns": [{"text": "", "width": 600}, {"text": "Nome do Cliente", "width": 2500}, {"text": "Valor R$", "width": 1160, "alignment": 1}]}
  ]})";

}  // namespace talvex::forms::testing
