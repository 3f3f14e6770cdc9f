#include "game/ui/FormView.h"

#include "component/common/GlobleConfig.h"
#include "component/editorData/NodeActionDataManager.h"
#include "component/ui/UIManager.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/InputRouter.h"
#include "engine/widgets/WidgetTouch.h"
#include "game/scene/RuntimeConfigManager.h"
#include "game/ui/NodeActionCreater.h"

namespace moq {

namespace {

constexpr const char* kFormFile = "UI/uiform.bin";
constexpr const char* kControlFile = "UI/uicontrol.bin";
constexpr const char* kActionFile = "gameaction.bin";

// The first form of that name, whose blocks the block index finds; -1 when there is none.
int formIndexOf(const std::string& name) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  for (int i = 0; i < ui.getFormCount(); ++i) {
    if (ui.getFormName(i) == name) return i;
  }
  return -1;
}

}  // namespace

void FormView::loadUI() {
  kx::UIManager& ui = kx::UIManager::getInstance();
  ui.initUIDataWithFile(kFormFile);
  ui.initUIControlDataWithFile(kControlFile);
  RuntimeConfigManager::registerUI();
  // Forms show without node actions, only without their entrances and button actions.
  if (engine::Assets::shared().exists(kActionFile)) {
    kx::NodeActionDataManager::getInstance().initWithFile(kActionFile);
    NodeActionCreater::init();
  }
}

bool FormView::hasForm(const std::string& name) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  return ui.getFormTreeRoot(name) && ui.getControlRecordMap(name);
}

engine::RefPtr<FormView> FormView::create(const std::string& name) {
  engine::RefPtr<FormView> view = engine::makeRef<FormView>();
  if (!view->init() || !view->show(name)) return nullptr;
  return view;
}

FormView::~FormView() {
  if (keys_) engine::InputRouter::shared().remove(keys_.get());
}

bool FormView::show(const std::string& name) {
  if (!hasForm(name)) return false;
  kx::UIManager& ui = kx::UIManager::getInstance();
  ui.initUISystem(this);
  ui.runWithFormByName(name);
  if (!ui.getCurrentForm()) return false;

  outlines_ = engine::LineNode::create();
  addChild(outlines_, kOutlineZOrder);
  keys_ = engine::KeyHandler::create();
  keys_->onReleased = [this](engine::Key key, engine::InputEvent&) {
    if (key == engine::Key::O) setOutlinesShown(!areOutlinesShown());
    // There is nothing to go back to from the view: back (Escape) ends the run.
    if (key == engine::Key::Back) {
      if (engine::Application* app = engine::Application::instance()) app->quit();
    }
  };
  engine::InputRouter::shared().add(this, keys_);
  drawOutlines();
  scheduleUpdate();
  return true;
}

void FormView::setOutlinesShown(bool shown) {
  if (outlines_) outlines_->setVisible(shown);
}

bool FormView::areOutlinesShown() const {
  return outlines_ && outlines_->isVisible();
}

void FormView::update(float) {
  // Forms open and close as the view is used; the outlines follow what is on screen.
  drawOutlines();
}

void FormView::drawOutlines() {
  if (!outlines_) return;
  outlines_->clear();
  kx::UIManager& ui = kx::UIManager::getInstance();
  const float height = kx::GlobleConfig::getInstance().designSize.height;
  for (engine::Node* layer : {ui.getFormLayer(), ui.getPopUpLayer(), ui.getTopLayer()}) {
    if (!layer) continue;
    for (const engine::RefPtr<engine::Node>& child : layer->children()) {
      auto* form = dynamic_cast<kx::UIBase*>(child.get());
      // Form roots are named (form, form); a replaced main form stays, hidden by its out action.
      if (!form || form->getFormName() != form->getElementName() || !engine::ui::isVisibleInTree(*form)) continue;
      const int formIndex = formIndexOf(form->getFormName());
      // Block 0 is the form's own.
      for (int block = 1; block < ui.getBlockCount(formIndex); ++block) {
        using kx::FormDataType;
        const float left = float(ui.getBlockDataByType(formIndex, block, FormDataType::Left));
        const float top = float(ui.getBlockDataByType(formIndex, block, FormDataType::Top));
        const float right = left + float(ui.getBlockDataByType(formIndex, block, FormDataType::Width));
        const float bottom = top + float(ui.getBlockDataByType(formIndex, block, FormDataType::Height));
        const bool built = form->findChildByIndex(formIndex, block) != nullptr;
        outlines_->drawRect({left, height - bottom}, {right, height - top}, built ? kBuiltColor : kMissingColor);
      }
    }
  }
}

}  // namespace moq
