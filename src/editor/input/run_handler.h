// Calls a handler slot when it is filled.
#pragma once

#include <utility>

template <class Handler, class... Args>
void RunHandler(const Handler& handler, Args&&... args)
{
  if (handler) handler(std::forward<Args>(args)...);
}
