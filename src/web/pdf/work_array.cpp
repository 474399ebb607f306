#include "web/pdf/work_array.h"

namespace tolbrix::web::pdf {

std::optional<WorkArray> WorkArray::PDFarrayMaak() {
  const base::ArrayHandle handle = base::ArrayOpenen(base::ArrayKind::Int64);
  if (handle == base::kNoArray) return std::nullopt;
  return WorkArray(handle);
}

WorkArray::WorkArray(WorkArray&& other) noexcept : handle_(other.handle_) {
  other.handle_ = base::kNoArray;
}

WorkArray::~WorkArray() {
  if (handle_ != base::kNoArray) base::ArraySluiten(handle_);
}

void WorkArray::put(std::int64_t index, std::uint64_t value) {
  base::ArraySet(handle_, index, static_cast<std::int64_t>(value));
}

std::uint64_t WorkArray::get(std::int64_t index) const {
  return static_cast<std::uint64_t>(base::ARRAYget(handle_, index));
}

}  // namespace tolbrix::web::pdf
