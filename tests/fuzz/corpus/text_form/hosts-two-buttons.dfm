object TestForm: TTestForm
  Left = 0
  Top = 0
  Caption = 'ZarnButton e2e'
  ClientWidth = 300
  ClientHeight = 150
  Color = clNavy
  object Zarn1: TKvZarnButton
    Left = 10
    Top = 10
    Width = 140
    Height = 100
    ButtonShape = shEllipse
    Caption = ''
    ColorOptions.ColorHigh = clWhite
    ColorOptions.ColorLow = clGray
    ColorOptions.ButtonPressed = clLime
    ColorOptions.ButtonPointed = clSilver
    ColorOptions.ButtonFace = clYellow
    ButtonStyle = stFlat
    OnBtnLeftClick = ZarnLeftClick
    OnBtnRightClick = ZarnRightClick
    OnBtnTopClick = ZarnTopClick
    OnBtnBottomClick = ZarnBottomClick
    OnBtnCenterClick = ZarnCenterClick
  end
  object Zarn2: TKvZarnButton
    Left = 160
    Top = 10
    Width = 130
    Height = 130
    ButtonShape = shDiamond
    Caption = ''
    ColorOptions.ColorHigh = clWhite
    ColorOptions.ColorLow = clGray
    ColorOptions.ButtonPressed = clLime
    ColorOptions.ButtonPointed = clSilver
    ColorOptions.ButtonFace = clYellow
    ButtonStyle = stRaised
    OnBtnLeftClick = ZarnLeftClick
    OnBtnRightClick = ZarnRightClick
    OnBtnTopClick = ZarnTopClick
    OnBtnCenterClick = ZarnCenterClick
  end
end
