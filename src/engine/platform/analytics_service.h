#pragma once
// The analytics service as the game sees it: a named event with string keys and int, float or
// string values. Delivery (files, batching, resending) is the implementation's business.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<int, float, std::string>;

struct AnalyticsParam {
  std::string key;
  AnalyticsValue value;
};

// In the order given; a key given twice keeps its last value.
using AnalyticsParams = std::vector<AnalyticsParam>;

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void record_event(std::string_view name, const AnalyticsParams& params = {}) = 0;
};

}  // namespace engine
