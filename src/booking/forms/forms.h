#pragma once

namespace talo {

class Application;

void f_buchen(Application& app);
void f_buchen_einzel(Application& app);
void f_buchen_sammel(Application& app);
void f_buchen_edit(Application& app);
void f_buchen_kursdiff(Application& app);

}  // namespace talo
