// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QPointer>

namespace rt {

// The one instance of a window, created on its first reference.
template <typename T> class FormSlot
{
public:
    T &get()
    {
        if (!m_form)
            m_form = new T;
        return *m_form;
    }
    // The instance if it has been made, without making it.
    T *made() const { return m_form.data(); }
    void destroy() { delete m_form.data(); }

private:
    QPointer<T> m_form;
};

} // namespace rt
