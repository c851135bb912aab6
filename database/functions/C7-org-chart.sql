-- The flattened organisation chart QA160MS_DATE, by whose paths (R_CODE) every rule places
-- departments and posts, is the server's to write: the organisation screen (QAI180) asks for it
-- after each save, and it is rebuilt whole from the chart's tables as ORG_CHART_ROWS gives it (the
-- rebuild SQLite runs in the program copies the same view). No user's role writes the table; a
-- user whose rights hold the screen rebuilds it, in his transaction. Returns the rows written.
CREATE OR REPLACE FUNCTION insa_rebuild_org_chart() RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  n integer;
BEGIN
  IF me IS NOT NULL AND NOT ('QAI180' = ANY (insa_rights_programs(me))) THEN
    RAISE EXCEPTION 'ORA-20981: 부서/조직 관리(QAI180) 화면 권한이 없어 조직도를 다시 만들 수 없습니다';
  END IF;
  DELETE FROM QA160MS_DATE;
  INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, MAN_DEPT_CODE, MAN_DEPT_NAME, DEPT_TYPE,
                            DEPT_AFF_YN, LVL, SORT_ORD, L_NAME, R_CODE, R_NAME, R_NAME2)
  SELECT BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, MAN_DEPT_CODE, MAN_DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL,
         SORT_ORD, L_NAME, R_CODE, R_NAME, R_NAME2
    FROM ORG_CHART_ROWS WHERE CHART = 'QA160MS_DATE';
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$;
