// A valid image of either model with its cell handler and the sheets the tree reaches, built once
// per process and put back to the model's initial image before every input.
#pragma once

#include <cstdint>
#include <memory>

#include "model/active_cell.h"
#include "model/app_state.h"
#include "shell/cell_input.h"
#include "texts/overlay_texts.h"

namespace klr::fuzz {

class ModelFixture {
public:
    // The model's initial image, restored; the sheets stay built between inputs.
    static ModelFixture& Fresh(bool cps);

    indAppState app;
    indActiveCell handler{app};
    ReachableSheets sheets;

private:
    explicit ModelFixture(bool cps);
    cmcEeprom initial_;
};

}  // namespace klr::fuzz
