#include "ScriptedConflictResolver.h"

#include "dbaccess/DMKombrix.h"

bool ScriptedConflictResolver::Execute() {
    shownCaptions << caption;
    shownRows << rows();
    const ChangeAnswer answer = changeAnswers.isEmpty() ? ChangeAnswer() : changeAnswers.dequeue();
    for (int i = 0; i < rows().size(); ++i) {
        const auto edit = answer.edits.constFind(rows().at(i).fieldName);
        if (edit != answer.edits.constEnd())
            setChangedText(i, *edit);
    }
    return answer.change;
}

void ScriptedConflictResolver::DecideRights(TDMKombrix& Module, const TRightValues& MainRight,
                                            const TRightValues& SourceRight) {
    rightsAsked.append({MainRight, SourceRight});
    const RightsAnswer answer =
        rightsAnswers.isEmpty() ? RightsAnswer{3, -1, SourceRight.Name} : rightsAnswers.dequeue();
    Module.RightsDecision = answer.decision;
    Module.RightsChosenId = answer.chosenId;
    Module.RightsNewName = answer.newName;
}
