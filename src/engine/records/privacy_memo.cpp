#include "engine/records/privacy_memo.h"

namespace tolbrix::engine {

PrivacyMemo& privacyMemo() {
  static PrivacyMemo memo;
  return memo;
}

}  // namespace tolbrix::engine
