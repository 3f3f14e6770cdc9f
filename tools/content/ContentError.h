// What the content tool reports when a source or a binary cannot be turned into the other form.
// Errors stay inside the tool: its commands catch them and print them with the file they concern.
#pragma once

#include <stdexcept>
#include <string>

namespace content {

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace content
