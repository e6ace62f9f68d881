#pragma once

// A piece of the settings form with its own byte layout (schedule editors,
// peripheral editors): the form binding asks it to fill itself from the
// settings store and to write itself back.
class FormPart {
public:
    virtual ~FormPart() = default;
    virtual void loadFromStore() = 0;
    virtual void storeToStore() = 0;
};
