/*
 * Builds the Properties tool page from three dialog rows, Calculate, Display and Export, each over
 * one of three forms the tool makes in its constructor. Each row pairs its form with a dialog to
 * show it and an apply function that reads the form and acts on the document, the view or the
 * message boxes. Calculate sends the selected sections and their mesh settings to the document.
 * Display turns on a single property label in the view. Export checks the target file before the
 * document writes it.
 */
#include "tools/CalcTool.h"

#include "sizing/PlaneMeshSizing.h"
#include "frame/SelectionReading.h"
#include "frame/ToolDocument.h"
#include "frame/ToolPageContext.h"
#include "frame/ToolRegistry.h"
#include "model/UserPorts.h"
#include "tools/CalcToolDialogs.h"
#include "view/ToolViewPort.h"

namespace {

enum PropertiesCommand { CMD_CALCULATE_PROPERTY = 32904, CMD_DISPLAY_PROPERTY = 32871, CMD_EXPORT_PROPERTY = 32977 };
constexpr int PICK_SECTIONS = 30002;

bool HasPorts(const ToolPageContext& context)
{
    // Only ApplyCalculate asks for all three ports; ApplyDisplay and ApplyExport check just the
    // ones they use.
    return context.view && context.document && context.boxes;
}

void TurnPropertyLabelsOff(ToolPageContext& context)
{
    if (context.view)
        context.view->SetPropertyLabelsOn(false);
}

// A row of this page over one of its forms; Form is the form's own type.
template <class Form, class Dialog>
ToolPageRow DialogRow(const char* text, int commandId, const std::shared_ptr<Form>& form,
                      void (*apply)(Form&, ToolPageContext&))
{
    ToolPageRow row;
    row.text = text;
    row.commandId = commandId;
    row.dialog.form = form;
    // Neither lambda holds the form: the row hands its form back as a CToolForm and it is cast
    // down to Form, so the row's form must be of that type.
    row.dialog.makeDialog = [](wxWindow* parent, CToolForm& shown, ToolPageContext& context) -> CToolDialogPanel* {
        return new Dialog(parent, static_cast<Form&>(shown), context);
    };
    row.dialog.apply = [apply](CToolForm& applied, ToolPageContext& context) {
        apply(static_cast<Form&>(applied), context);
    };
    return row;
}

}  // namespace

CCalcTool::CCalcTool()
    : calc_(std::make_shared<CalcForm>()), display_(std::make_shared<DisplayForm>()),
      export_(std::make_shared<ExportForm>())
{
}

ToolPageTable CCalcTool::Table() const
{
    ToolPageTable table;

    ToolPageRow calculate =
        DialogRow<CalcForm, CAToolCalc>("Calculate Property", CMD_CALCULATE_PROPERTY, calc_, &ApplyCalculate);
    calculate.pickFilter = PICK_SECTIONS;
    calculate.extraShow = [](CToolForm& form, ToolPageContext&) { static_cast<CalcForm&>(form).ResetForShow(); };
    table.rows.push_back(std::move(calculate));

    table.rows.push_back(ToolSeparatorRow());

    ToolPageRow display =
        DialogRow<DisplayForm, CAToolDisp>("Display Property", CMD_DISPLAY_PROPERTY, display_, &ApplyDisplay);
    display.extraShow = [](CToolForm& form, ToolPageContext& context) {
        // Labels go off on every show, but the default switches are set only when ResetForShow
        // returns true; otherwise the switches last set by ApplyDisplay stay in the view.
        const bool first = static_cast<DisplayForm&>(form).ResetForShow();
        TurnPropertyLabelsOff(context);
        if (first && context.view)
            context.view->SetPropertyLabels(PropertyLabelSwitches());
    };
    display.extraHide = [](CToolForm&, ToolPageContext& context) {
        // Hiding the page turns the labels off and redraws, so the scene is drawn without them.
        TurnPropertyLabelsOff(context);
        if (context.view)
            context.view->RedrawScene();
    };
    table.rows.push_back(std::move(display));

    ToolPageRow exportRow =
        DialogRow<ExportForm, CAToolExport>("Export Property", CMD_EXPORT_PROPERTY, export_, &ApplyExport);
    exportRow.extraShow = [](CToolForm& form, ToolPageContext& context) {
        static_cast<ExportForm&>(form).ResetForShow();
        TurnPropertyLabelsOff(context);
    };
    table.rows.push_back(std::move(exportRow));
    return table;
}

void CCalcTool::ApplyCalculate(CalcForm& form, ToolPageContext& context)
{
    // A busy document gets no new calculation, and the form's fields are not even read.
    if (!HasPorts(context) || context.document->IsBusy())
        return;
    // Only the enabled size field is read: in density mode it is ignored.
    if (!form.ReadFields())
        return;
    IToolView& view = *context.view;
    const std::vector<int> sectionIds = ReadSelectedIds(view, KIND_SECTION, *context.boxes);
    // With no section selected the selection is still cleared, and nothing is calculated.
    if (sectionIds.empty()) {
        ClearSelectionAndRedraw(view);
        return;
    }
    // Density mode sends the slider level with size 0; size mode sends level 0 with the typed
    // size. For example, level 3 sends (3, 0.0), and size 2.5 sends (0, 2.5).
    int meshLevel = form.densityLevel;
    double meshSize = 0.0;
    if (form.MeshMode() == MESH_BY_SIZE) {
        meshLevel = 0;
        meshSize = form.MeshSize();
        // The mesh driver takes a size of 0 for none, so such a size is refused here.
        if (!IsMeshSizeGiven(meshSize)) {
            context.boxes->ShowMessage(BoxKind::Information, "Mesh size should be greater than 0.");
            return;
        }
    }
    ClearSelectionAndRedraw(view);
    context.document->CalculateProperties(sectionIds, meshLevel, meshSize, form.recalculate, form.pauseAfterEach);
    ClearSelectionAndRedraw(view);
}

void CCalcTool::ApplyDisplay(DisplayForm& form, ToolPageContext& context)
{
    if (!context.view)
        return;
    const int index = form.TakeChosen();
    // An index below 0, or at PROPERTY_LABEL_COUNT or above, changes nothing in the view.
    if (index < 0 || index >= PROPERTY_LABEL_COUNT)
        return;
    // Only the chosen label is switched on in these new switches; every other entry keeps its
    // default.
    PropertyLabelSwitches switches;
    switches.show[index] = true;
    context.view->SetPropertyLabelsOn(true);
    context.view->SetPropertyLabels(switches);
    context.view->SetReRender(1);
    context.view->RedrawScene();
}

void CCalcTool::ApplyExport(ExportForm& form, ToolPageContext& context)
{
    if (!context.document || !context.boxes)
        return;
    const ExportFile file = form.TargetFile();
    if (file.path.empty()) {
        context.boxes->ShowMessage(BoxKind::Information, "File name is not designated.");
        return;
    }
    // The export runs only when ConfirmExportFile agrees for this file; otherwise nothing is
    // written.
    if (ConfirmExportFile(file, *context.boxes))
        context.document->ExportProperties(file.path, form.Format());
}

bool RegisterCalcTool(CToolRegistry& registry)
{
    // The page table is built from a temporary tool, and the registry's answer is returned as is.
    return registry.RegisterPage(ToolPageKind::Properties, CCalcTool().Table());
}
