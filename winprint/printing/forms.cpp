#include "winprint/printing/forms.h"

#include <algorithm>

#include "winprint/start/options.h"

namespace tolbrix::winprint {
namespace {

constexpr int kASeries[] = {kA3, kA4, kA5, kA2, kA6};
constexpr std::size_t kLongestName = 64;

bool inASeries(int paper) {
  return std::find(std::begin(kASeries), std::end(kASeries), paper) != std::end(kASeries);
}

}  // namespace

std::vector<PaperForm> PrinterFormsLijst(const std::vector<PaperForm>& printerForms, std::int16_t debugBits) {
  std::vector<PaperForm> forms;
  for (PaperForm form : printerForms) {
    if (form.name.size() > kLongestName) form.name.resize(kLongestName);
    if ((debugBits & kOnlyA4) != 0) {
      if (form.paper == kA4) forms = {form};
    } else if ((debugBits & kAllForms) != 0 || inASeries(form.paper)) {
      forms.push_back(form);
    }
  }
  if ((debugBits & kOnlyA4) != 0) return forms;
  if ((debugBits & kAllForms) != 0) {
    std::sort(forms.begin(), forms.end(),
              [](const PaperForm& a, const PaperForm& b) { return a.name < b.name; });
    return forms;
  }
  const auto a4 =
      std::find_if(forms.begin(), forms.end(), [](const PaperForm& form) { return form.paper == kA4; });
  if (a4 != forms.end()) std::iter_swap(forms.begin(), a4);
  return forms;
}

}  // namespace tolbrix::winprint
