#include "core/writing/recent_documents.h"

#include <algorithm>

namespace penvox::recent {

std::vector<std::string> remembered(const std::vector<std::string>& list, const std::string& path) {
    std::vector<std::string> result;
    if (!path.empty()) result.push_back(path);
    for (const std::string& entry : list) {
        if (result.size() == kCount) break;
        if (!entry.empty() && std::find(result.begin(), result.end(), entry) == result.end()) result.push_back(entry);
    }
    return result;
}

std::vector<std::string> forgotten(const std::vector<std::string>& list, const std::string& path) {
    std::vector<std::string> result;
    for (const std::string& entry : list)
        if (entry != path && !entry.empty()) result.push_back(entry);
    return result;
}

}  // namespace penvox::recent
