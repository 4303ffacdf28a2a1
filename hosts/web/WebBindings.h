#pragma once
// The module's functions that the page's script calls (WebBindings.cpp): a
// few C functions over the session, each taking and giving UTF-8, the
// answers JSON that stays valid until the next call. The entry that starts
// the application binds its host here; until then every call answers nothing.

#include "hosts/web/WebHost.h"

#include <memory>

namespace bexaro::hosts::web {

// The host whose session the functions drive, once the application runs.
void BindHost(std::shared_ptr<WebHost> host);

// What the script hears of a change: a call of Module.onChanged(id), if it set one.
void TellScriptOfChange(int id);

}  // namespace bexaro::hosts::web
