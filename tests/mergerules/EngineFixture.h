#pragma once

#include "MergeFixture.h"
#include "ScriptedConflictResolver.h"
#include "mergerules/TKombrix.h"

// A merge engine on a fresh source and main database whose questions are answered from a script.
class EngineFixture : public MergeFixture {
protected:
    EngineFixture() {
        engine.TableImport.ProcessMessages = [] {};
    }

    ScriptedConflictResolver resolver;
    TKombrix engine{dm, resolver, resolver};
};
